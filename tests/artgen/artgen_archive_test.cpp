/*
 * Checks that archives written by the art generator read back through the game's archive reader
 * and decode with SDL and SDL_mixer. expectArchiveDecodes opens an archive, walks the expected
 * entry order with FindNextEntry, and wraps each entry's bytes from archiveBuffer in a memory
 * stream for the BMP or WAV loader. The tests feed it a freshly built interface archive and the
 * build tree's zandor.dat, and also run the generator binary twice to compare its outputs byte for
 * byte.
 */
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "artgen/core/generator.h"
#include "artgen/rooms.h"
#include "assets/archive.h"
#include "assets/entrylist.h"

namespace {

bool endsWith(const std::string& name, const char* tail) {
  std::string suffix(tail);
  // The size check must come first: if the name is shorter than the tail, the start position
  // underflows and std::string::compare would throw std::out_of_range.
  return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads the archive the way the game's set-up does and decodes every entry with SDL.
void expectArchiveDecodes(const std::string& path, const std::vector<std::string>& order) {
  ASSERT_EQ(0, SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
  // The mixer must be open before Mix_LoadWAV_RW, which converts each chunk to this opened format.
  ASSERT_EQ(0, Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024)) << Mix_GetError();
  ASSERT_EQ(0, OpenArchive("", path.c_str())) << path;
  for (const std::string& entry : order) {
    SCOPED_TRACE(entry);
    // FindNextEntry returns the entry's length and leaves its bytes in archiveBuffer. A negative
    // length is taken to mean the file does not follow the expected order.
    int length = FindNextEntry(entry.c_str());
    ASSERT_GE(length, 0) << "the archive is out of step";
    // Passing 1 as the second argument to either loader makes it free this stream, so nothing else
    // closes it.
    SDL_RWops* data = SDL_RWFromConstMem(archiveBuffer, length);
    if (endsWith(entry, ".bmp")) {
      SDL_Surface* picture = SDL_LoadBMP_RW(data, 1);
      ASSERT_NE(nullptr, picture) << SDL_GetError();
      EXPECT_EQ(8, picture->format->BitsPerPixel);
      EXPECT_EQ(0u, SDL_MapRGB(picture->format, 252, 0, 252)) << "the key is palette entry 0 and nearest to itself";
      SDL_FreeSurface(picture);
    } else {
      ASSERT_TRUE(endsWith(entry, ".wav"));
      Mix_Chunk* sound = Mix_LoadWAV_RW(data, 1);
      ASSERT_NE(nullptr, sound) << Mix_GetError();
      EXPECT_GT(sound->alen, 0u);
      Mix_FreeChunk(sound);
    }
  }
  std::string extra;
  // Once the last expected entry has been read, the reader must report archiveAtEnd, so any extra
  // trailing entry fails the test.
  EXPECT_EQ(archiveAtEnd, ReadNextEntry(&extra)) << "nothing follows the last entry";
  CloseArchive();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<unsigned char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(GeneratedArchive, InterfaceEntriesDecodeAsTheGameReadsThem) {
  ArtBook book;
  registerInterfaceArt(book);
  std::vector<std::string> order;
  for (const std::string& entry : archiveEntryOrder())
    if (book.has(entry)) order.push_back(entry);
  // Only the entries the interface registration provides are kept, in archive order; there must be
  // exactly 15.
  ASSERT_EQ(15u, order.size());
  std::string path = std::string(::testing::TempDir()) + "interface.dat", error;
  ASSERT_TRUE(buildArchive(book, order, path, &error)) << error;
  expectArchiveDecodes(path, order);
  std::remove(path.c_str());
}

TEST(GeneratedArchive, EveryEntryOfTheBuiltArchiveDecodesInOrder) {
  // FEIERABENDJOB_BUILD_DIR is a compile-time macro, so this reads the archive the build produced
  // rather than one made here.
  expectArchiveDecodes(std::string(FEIERABENDJOB_BUILD_DIR) + "/zandor.dat", archiveEntryOrder());
}

TEST(GeneratedArchive, TwoGeneratorRunsAreByteIdentical) {
  std::string first = std::string(::testing::TempDir()) + "run1.dat", second = std::string(::testing::TempDir()) + "run2.dat";
  for (const std::string& path : {first, second}) {
    // Runs the generator executable with the output path as its only argument; each run must exit
    // normally with status 0.
    int status = std::system((std::string(ARTGEN_BINARY) + " " + path).c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << path;
  }
  std::vector<unsigned char> bytes = fileBytes(first);
  // The 100000-byte floor stops two empty or truncated outputs from passing the equality check.
  EXPECT_GT(bytes.size(), 100000u);
  EXPECT_TRUE(bytes == fileBytes(second));
  std::remove(first.c_str());
  std::remove(second.c_str());
}
