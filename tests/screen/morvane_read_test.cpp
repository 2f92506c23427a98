// morvane-read against practice-render: a page saved by the practice game is read back by the
// screen reader with the same board text and the same piles that the practice game says a perfect
// reader must read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/common/scratch_folder.h"

#include <sys/wait.h>

namespace {

struct CommandRun {
  int status = -1;
  std::string out;
};

CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// "key=value" lines by key.
std::map<std::string, std::string> Lines(const std::string& out) {
  std::map<std::string, std::string> lines;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) lines[line.substr(0, eq)] = line.substr(eq + 1);
    start = end + 1;
  }
  return lines;
}

CommandRun Render(const std::string& args, const std::string& picture) {
  return RunCommand(std::string("'") + PRACTICE_RENDER_PATH + "' " + args + " --truth --out '" +
                    picture + "'");
}

TEST(MorvaneReadTest, ReadsWhatPracticeRenderSaved) {
  const morvane::testing_support::ScratchFolder scratch;
  const std::string before = scratch.File("morvane_read_before.bmp");
  const std::string picture = scratch.File("morvane_read_page.bmp");
  // The site overlay hides the home icon: it is read after a picture of the game.
  const struct {
    const char* before;
    const char* args;
    const char* screen;
  } cases[] = {
      {nullptr, "--seed 1", "4"},
      {nullptr, "--seed 2 --moves 12", "4"},
      {nullptr, "--seed 3 --moves 40", "4"},
      {nullptr, "--seed 4 --moves 400", "4"},
      {nullptr, "--seed 5 --screen end", "1"},
      {nullptr, "--seed 6 --screen lobby", "8"},
      {"--seed 7", "--seed 7 --screen overlay --overlay continue", "9"},
      {"--seed 8", "--seed 8 --screen overlay --overlay back-to-game", "9"},
      {"--seed 9", "--seed 9 --screen overlay --overlay continue-game", "9"},
  };
  for (const auto& c : cases) {
    std::string files = "'" + picture + "'";
    if (c.before != nullptr) {
      ASSERT_EQ(Render(c.before, before).status, 0) << c.before;
      files = "'" + before + "' " + files;
    }
    const CommandRun render = Render(c.args, picture);
    ASSERT_EQ(render.status, 0) << c.args;
    const CommandRun read = RunCommand(std::string("'") + MORVANE_READ_PATH + "' " + files);
    ASSERT_EQ(read.status, 0) << c.args << "\n" << read.out;
    const auto truth = Lines(render.out);
    const auto seen = Lines(read.out);  // the last picture's lines
    EXPECT_EQ(seen.at("text"), truth.at("text")) << c.args;
    EXPECT_EQ(seen.at("board"), truth.at("board")) << c.args;
    EXPECT_EQ(seen.at("screen").substr(0, seen.at("screen").find(' ')), c.screen) << c.args;
    if (c.before == nullptr) {
      EXPECT_EQ(seen.count("path"), std::string(c.screen) == "4" ? 1u : 0u) << c.args;
    }
  }
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

uint32_t Get32(const std::vector<uint8_t>& b, std::size_t at) {
  return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
         (uint32_t{b[at + 3]} << 24);
}

void Put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The 24-bit bottom-up picture saved as many screenshot tools save one: a 124-byte header,
// 32 bits per pixel with bit-field masks, rows top-down, an opaque alpha byte.
std::vector<uint8_t> AsBitFieldPicture(const std::vector<uint8_t>& bmp24) {
  const int32_t width = static_cast<int32_t>(Get32(bmp24, 18));
  const int32_t height = static_cast<int32_t>(Get32(bmp24, 22));
  const uint32_t from = Get32(bmp24, 10);
  const std::size_t stride24 = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const std::size_t offset = 14 + 124;
  std::vector<uint8_t> out(offset + std::size_t(width) * height * 4, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(out.size()));
  Put32(out, 10, static_cast<uint32_t>(offset));
  Put32(out, 14, 124);
  Put32(out, 18, static_cast<uint32_t>(width));
  Put32(out, 22, static_cast<uint32_t>(-height));
  out[26] = 1;   // planes
  out[28] = 32;  // bits
  Put32(out, 30, 3);
  Put32(out, 54, 0x00FF0000);
  Put32(out, 58, 0x0000FF00);
  Put32(out, 62, 0x000000FF);
  Put32(out, 66, 0xFF000000);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = &bmp24[from + (height - 1 - y) * stride24];
    uint8_t* dst = &out[offset + std::size_t(y) * width * 4];
    for (int32_t x = 0; x < width; ++x) {
      dst[4 * x] = src[3 * x];
      dst[4 * x + 1] = src[3 * x + 1];
      dst[4 * x + 2] = src[3 * x + 2];
      dst[4 * x + 3] = 0xFF;
    }
  }
  return out;
}

TEST(MorvaneReadTest, ReadsA32BitScreenshotLikeThe24BitOne) {
  const morvane::testing_support::ScratchFolder scratch;
  const std::string picture = scratch.File("morvane_read_24.bmp");
  const std::string shot = scratch.File("morvane_read_32.bmp");
  ASSERT_EQ(Render("--seed 2 --moves 12", picture).status, 0);
  WriteFile(shot, AsBitFieldPicture(ReadFile(picture)));
  const CommandRun read24 =
      RunCommand(std::string("'") + MORVANE_READ_PATH + "' '" + picture + "'");
  const CommandRun read32 = RunCommand(std::string("'") + MORVANE_READ_PATH + "' '" + shot + "'");
  ASSERT_EQ(read24.status, 0) << read24.out;
  EXPECT_EQ(read32.status, 0) << read32.out;
  EXPECT_EQ(read32.out, read24.out);
}

// A file it cannot read ends the run with status 2 and a message that says why.
TEST(MorvaneReadTest, RefusesWhatItCannotReadSayingWhy) {
  const morvane::testing_support::ScratchFolder scratch;
  EXPECT_EQ(RunCommand(std::string("'") + MORVANE_READ_PATH + "' 2>/dev/null").status, 2);
  const std::string picture = scratch.File("morvane_read_good.bmp");
  const std::string spoiled = scratch.File("morvane_read_spoiled.bmp");
  ASSERT_EQ(Render("--seed 1", picture).status, 0);
  const std::vector<uint8_t> good = ReadFile(picture);
  ASSERT_GT(good.size(), 1000u);
  const struct {
    const char* name;
    void (*spoil)(std::vector<uint8_t>&);
    const char* message;
  } cases[] = {
      {"truncated", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }, ": truncated: "},
      {"not a bmp", [](std::vector<uint8_t>& b) { b[0] = 'P'; }, ": not a BMP file"},
      {"header cut", [](std::vector<uint8_t>& b) { b.resize(30); }, ": truncated: 30 bytes"},
      {"huge", [](std::vector<uint8_t>& b) { Put32(b, 18, 20000); }, ": too large: 20000 x"},
      {"2 bits", [](std::vector<uint8_t>& b) { b[28] = 2; }, "unsupported: 2 bits per pixel"},
      {"rle8", [](std::vector<uint8_t>& b) { Put32(b, 30, 1); }, "compression 1 (RLE8"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.spoil(bytes);
    WriteFile(spoiled, bytes);
    const CommandRun run =
        RunCommand(std::string("'") + MORVANE_READ_PATH + "' '" + spoiled + "' 2>&1");
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_NE(run.out.find("morvane-read: cannot read " + spoiled), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.name << ": " << run.out;
  }
  const CommandRun missing =
      RunCommand(std::string("'") + MORVANE_READ_PATH + "' /nonexistent.bmp 2>&1");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.out.find("/nonexistent.bmp: cannot open it: No such file"), std::string::npos)
      << missing.out;
}

}  // namespace
