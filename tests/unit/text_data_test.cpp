// SPDX-License-Identifier: MIT
#include "core/text_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/utf8.h"

namespace morrowlin {
namespace {

using Names = std::vector<std::string>;

TEST(LanguageNames, SplitsAListAtItsPlusSigns) {
  EXPECT_EQ(LanguageNames("chi_sim+eng"), (Names{"chi_sim", "eng"}));
  EXPECT_EQ(LanguageNames("eng"), (Names{"eng"}));
  EXPECT_EQ(LanguageNames("Fraktur+deu_latf+x9"), (Names{"Fraktur", "deu_latf", "x9"}));
}

// A name becomes part of a path: nothing that could leave the data folder
// or name another kind of file passes.
TEST(LanguageNames, RefusesListsThatAreNotPlainNames) {
  for (const char* list :
       {"", "+", "eng+", "+eng", "chi_sim++eng", "../eng", "eng/..", "c:eng", "eng.traineddata",
        "chi sim", "eng+eng", "中文", "a123456789012345678901234567890bc"}) {
    EXPECT_EQ(LanguageNames(list), std::nullopt) << list;
  }
  EXPECT_TRUE(LanguageNames(std::string(kMaxLanguageNameLength, 'a')));
}

TEST(LanguageNames, NamesEachFileInTheDataFolder) {
  EXPECT_EQ(TrainedDataFileName("chi_sim"), "chi_sim.traineddata");
}

constexpr std::size_t kParts = 24;  // as the engine's data files have them
constexpr std::size_t kLstm = 17;
constexpr std::size_t kTableSize = 4 + 8 * kParts;

void PutLittleEndian(std::vector<std::uint8_t>& file, std::size_t at, std::uint64_t value,
                     std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i)
    file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A data file with `sizes` bytes for each part present, in the parts'
// order, and -1 in the table for the rest.
std::vector<std::uint8_t> DataFile(const std::map<std::size_t, std::size_t>& sizes) {
  std::vector<std::uint8_t> file(kTableSize);
  PutLittleEndian(file, 0, kParts, 4);
  for (std::size_t part = 0; part < kParts; ++part) {
    PutLittleEndian(file, 4 + 8 * part, ~std::uint64_t{0}, 8);
  }
  for (const auto& [part, size] : sizes) {
    PutLittleEndian(file, 4 + 8 * part, file.size(), 8);
    file.resize(file.size() + size, 0x5A);
  }
  return file;
}

// The parts Debian's chi_sim.traineddata holds (its sizes, shrunk).
const std::map<std::size_t, std::size_t> kFastModel{{0, 89}, {17, 1546}, {18, 28}, {19, 590},
                                                    {20, 8}, {21, 258},  {22, 72}, {23, 84}};

TEST(CheckTrainedData, TakesAWholeLstmModel) {
  EXPECT_EQ(CheckTrainedData(DataFile(kFastModel)), TrainedDataFault::kNone);
  EXPECT_EQ(CheckTrainedData(DataFile({{kLstm, 1}})), TrainedDataFault::kNone);
}

// A copy cut short anywhere, down to nothing, is refused before the engine
// reads it.
TEST(CheckTrainedData, RefusesTheFileCutShortAtEveryPlaceBeforeTheLastPart) {
  const std::vector<std::uint8_t> whole = DataFile(kFastModel);
  const std::size_t lastPartStart = whole.size() - kFastModel.at(23);
  for (std::size_t size = 0; size <= lastPartStart; ++size) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(size));
    EXPECT_NE(CheckTrainedData(cut), TrainedDataFault::kNone) << size << " bytes";
  }
  const std::vector<std::uint8_t> cutInTable(whole.begin(), whole.begin() + 100);
  EXPECT_EQ(CheckTrainedData(cutInTable), TrainedDataFault::kCutShort);
  const std::vector<std::uint8_t> cutBeforeLastPart(
      whole.begin(), whole.begin() + static_cast<long>(lastPartStart));
  EXPECT_EQ(CheckTrainedData(cutBeforeLastPart), TrainedDataFault::kCutShort);
}

TEST(CheckTrainedData, RefusesAModelWithoutTheLstmPart) {
  // A legacy-only model: its own parts, no LSTM.
  EXPECT_EQ(CheckTrainedData(DataFile({{0, 10}, {1, 10}, {3, 10}})),
            TrainedDataFault::kNoLstmModel);
}

TEST(CheckTrainedData, RefusesATableThatIsNotOne) {
  std::vector<std::uint8_t> file = DataFile(kFastModel);
  PutLittleEndian(file, 0, 0, 4);
  EXPECT_EQ(CheckTrainedData(file), TrainedDataFault::kNotTrainedData) << "no parts";

  file = DataFile(kFastModel);
  PutLittleEndian(file, 0, 1001, 4);
  EXPECT_EQ(CheckTrainedData(file), TrainedDataFault::kNotTrainedData) << "too many parts";

  file = DataFile(kFastModel);
  PutLittleEndian(file, 4 + 8 * 18, 20, 8);
  EXPECT_EQ(CheckTrainedData(file), TrainedDataFault::kNotTrainedData) << "a part in the table";

  file = DataFile(kFastModel);
  PutLittleEndian(file, 4 + 8 * 19, kTableSize + 100, 8);
  EXPECT_EQ(CheckTrainedData(file), TrainedDataFault::kNotTrainedData) << "parts out of order";

  const std::vector<std::uint8_t> text{'<', 'h', 't', 'm', 'l', '>', 0, 0, 0, 0, 0, 0};
  EXPECT_NE(CheckTrainedData(text), TrainedDataFault::kNone) << "another kind of file";
}

TEST(TrainedDataFaultText, SaysEachFaultForTheLog) {
  EXPECT_EQ(TrainedDataFaultText(TrainedDataFault::kCutShort), "cut short");
  EXPECT_NE(TrainedDataFaultText(TrainedDataFault::kNoLstmModel),
            TrainedDataFaultText(TrainedDataFault::kNotTrainedData));
}

// The DLL's messages are cut to fit their field; a character is never cut
// in two.
TEST(Utf8Prefix, CutsOnlyBetweenCharacters) {
  const std::string text = "ab\xE6\x96\x87\xF0\x9F\x98\x80";  // "ab", 文 (3 bytes), an emoji (4)
  const std::size_t expected[] = {0, 1, 2, 2, 2, 5, 5, 5, 5, 9, 9};
  for (std::size_t limit = 0; limit <= 10; ++limit) {
    EXPECT_EQ(Utf8Prefix(text, limit).size(), expected[limit]) << "at most " << limit << " bytes";
  }
}

}  // namespace
}  // namespace morrowlin
