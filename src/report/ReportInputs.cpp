// The report's inputs: the result files, and the wind of the deck read back from Input3.Data with
// the stages' own reader.
#include "formats/AssessKeys.h"
#include "report/ReportInputs.h"

#include <optional>
#include <string>
#include <utility>

#include "formats/DataFileFields.h"
#include "formats/DataFileReader.h"

namespace corvex::report {

namespace {

// The wind inputs of the deck, read back from Input3.Data as the stages read it.
Result<DeckInputs> ReadDeckInputs(const std::filesystem::path& dir, const ResultFiles& f) {
    const std::optional<std::string> text = formats::ReadWholeFile((dir / kLoadDataFile).string());
    if (!text) return Fail("无法读取数据文件 Input3.Data");
    const Result<formats::LoadData> load = formats::ParseLoadData(*text);
    if (!load) return Fail("数据文件 Input3.Data 不可读：" + load.error());
    DeckInputs deck;
    deck.wind.w0 = load->windPressure / 1000;
    deck.wind.beta = load->terrainFactor;
    deck.wind.interference = load->interference;
    deck.wind.towerHeight = load->towerHeight;
    deck.wind.baseLevel = 0;
    deck.windMidDirection = f.AssessNumber(assess::kWindMidDirection).value_or(0);
    return deck;
}

}  // namespace

Result<ReportInputs> ReadReportInputs(const std::filesystem::path& outputDir) {
    Result<ResultFiles> read = ReadResultFiles(outputDir);
    if (!read) return read.failure();
    Result<DeckInputs> deck = ReadDeckInputs(outputDir, *read);
    if (!deck) return deck.failure();
    return ReportInputs{std::move(*read), std::move(*deck)};
}

}  // namespace corvex::report
