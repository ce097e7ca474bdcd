/*
 * Keeps named makers for drawn pictures, ready-indexed pictures and sounds in three maps, and
 * turns an entry into file bytes on demand: sounds become wave data, anything else becomes a BMP
 * built from its indexed image. Registering a name again replaces the earlier maker of that kind.
 * When one name sits in several maps, make() prefers the sound, then the indexed maker, then the
 * drawn picture.
 */
#include <stdexcept>

#include "artgen/art.h"

void ArtBook::picture(const std::string& entry, PictureMaker make) { pictures[entry] = std::move(make); }

void ArtBook::indexedPicture(const std::string& entry, IndexedMaker make) {
  indexedPictures[entry] = std::move(make);
}

void ArtBook::sound(const std::string& entry, SoundMaker make) { sounds[entry] = std::move(make); }

bool ArtBook::has(const std::string& entry) const {
  return pictures.count(entry) || indexedPictures.count(entry) || sounds.count(entry);
}

bool ArtBook::isSound(const std::string& entry) const { return sounds.count(entry) != 0; }

std::vector<std::string> ArtBook::entries() const {
  // The map gives a sorted list with each name once, even when a name is registered under more
  // than one kind.
  std::map<std::string, bool> all;
  for (const auto& item : pictures) all[item.first] = true;
  for (const auto& item : indexedPictures) all[item.first] = true;
  for (const auto& item : sounds) all[item.first] = true;
  std::vector<std::string> names;
  for (const auto& item : all) names.push_back(item.first);
  return names;
}

IndexedImage ArtBook::makeIndexed(const std::string& entry) const {
  auto indexed = indexedPictures.find(entry);
  if (indexed != indexedPictures.end()) return indexed->second();
  auto drawn = pictures.find(entry);
  if (drawn == pictures.end()) throw std::runtime_error("no picture maker for entry '" + entry + "'");
  cairo_surface_t* surface = drawn->second();
  // From here on the drawn surface is owned by this method: it is destroyed on this failure path
  // and after quantizing.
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
  // A name unknown to all three maps falls through to makeIndexed, which throws.
  if (sound != sounds.end()) return encodeWave(sound->second());
  return encodeBmp(makeIndexed(entry));
}
