/*
 * Keeps the makers of drawn pictures, indexed pictures and sounds in three maps keyed by entry
 * name, and turns an entry into file bytes only when asked. Sounds go straight to WAVE, and
 * indexed pictures skip palette reduction. Drawn pictures are quantized, and their surface is
 * destroyed before BMP encoding. Registering a name again in the same map replaces its earlier
 * maker.
 */
#include <cstdio>
#include <set>
#include <stdexcept>

#include "artgen/core/art.h"

void ArtBook::picture(const std::string& entry, PictureMaker make) { pictures[entry] = std::move(make); }

void ArtBook::pictureSeries(const std::string& series, int first, int count,
                            const std::function<cairo_surface_t*(int)>& make) {
  // Frame numbers get at least two digits: first 1 and count 3 give "zboese01.bmp" to
  // "zboese03.bmp", while frame 100 would give three digits.
  for (int frame = first; frame < first + count; ++frame) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", frame);
    // The maker and the frame are copied into the closure, so the entry stays usable after the
    // caller's function is gone.
    picture(series + number + ".bmp", [make, frame] { return make(frame); });
  }
}

void ArtBook::indexedPicture(const std::string& entry, IndexedMaker make) {
  indexedPictures[entry] = std::move(make);
}

void ArtBook::sound(const std::string& entry, SoundMaker make) { sounds[entry] = std::move(make); }

bool ArtBook::has(const std::string& entry) const {
  return pictures.count(entry) || indexedPictures.count(entry) || sounds.count(entry);
}

bool ArtBook::isSound(const std::string& entry) const { return sounds.count(entry) != 0; }

std::vector<std::string> ArtBook::entries() const {
  std::set<std::string> all;
  for (const auto& item : pictures) all.insert(item.first);
  for (const auto& item : indexedPictures) all.insert(item.first);
  for (const auto& item : sounds) all.insert(item.first);
  return {all.begin(), all.end()};
}

IndexedImage ArtBook::makeIndexed(const std::string& entry) const {
  auto indexed = indexedPictures.find(entry);
  // An indexed maker wins over a drawn maker of the same name.
  if (indexed != indexedPictures.end()) return indexed->second();
  auto drawn = pictures.find(entry);
  if (drawn == pictures.end()) throw std::runtime_error("no picture maker for entry '" + entry + "'");
  cairo_surface_t* surface = drawn->second();
  // The surface is destroyed on every path, including a bad status, before the error leaves.
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    if (surface) cairo_surface_destroy(surface);
    throw std::runtime_error("the maker of '" + entry + "' gave no usable surface");
  }
  IndexedImage image = quantize(surface);
  cairo_surface_destroy(surface);
  return image;
}

std::vector<uint8_t> ArtBook::make(const std::string& entry) const {
  auto sound = sounds.find(entry);
  // Sounds are looked up first, so a name registered both as a sound and as a picture is made as a
  // sound.
  if (sound != sounds.end()) return encodeWave(sound->second());
  return encodeBmp(makeIndexed(entry));
}
