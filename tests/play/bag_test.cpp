// A script that fills the bag with 100,000 keys, saves it, loads it back and
// saves it again. It runs in time linear in its lines (the bag finds a key
// through an index; bench/play/bag_bench.cpp measures it); here, what it
// does: a key written again keeps its first place, every key survives the
// form file in order, and the control reads its own keys from among them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "formfile/temp_dir.h"
#include "vektext/play/headless_backend.h"
#include "vektext/play/play_runner.h"

namespace vektext::play {
namespace {

using formfile::TempDir;

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(TempDir, HundredThousandBagLinesSaveAndLoad) {
  constexpr int kKeys = 100000;
  const auto first = dir / "first.json", second = dir / "second.json";
  std::string script = "new\n";
  for (int i = 0; i < kKeys; ++i) script += "bag Key" + std::to_string(i) + " " + std::to_string(i) + "\n";
  script += "bag Key0 \"again\"\nbag MaxLength 3\n";  // Key0 keeps its place; a key the control reads, last
  script += "save \"" + first.string() + "\"\nbag clear\nload \"" + first.string() + "\"\n";
  script += "save \"" + second.string() + "\"\nread\nget MaxLength\n";

  HeadlessBackend backend;
  std::ostringstream out, err;
  PlayRunner runner(backend, out);
  std::istringstream in(script);
  ASSERT_EQ(runner.run(in, err), 0) << err.str();
  EXPECT_NE(out.str().find("MaxLength = 3"), std::string::npos) << out.str().substr(0, 2000);

  const std::string text = readAll(first);
  EXPECT_EQ(count(text, "{\"key\":"), static_cast<std::size_t>(kKeys + 1));
  const std::size_t key0 = text.find(R"({"key":"Key0","type":"string","value":"again"})");
  EXPECT_LT(key0, text.find(R"({"key":"Key1",)"));
  EXPECT_LT(text.find("\"Key" + std::to_string(kKeys - 1) + "\""), text.find(R"({"key":"MaxLength",)"));
  EXPECT_EQ(readAll(second), text);  // loaded whole and in order
}

}  // namespace
}  // namespace vektext::play
