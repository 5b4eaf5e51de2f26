/*
 * Checks the line-by-line JSON trace: each Write adds one object that starts with the current
 * tick, followed by the given fields. Most tests write to a string stream and compare the exact
 * text, while others use a real file to check flushing, moving and opening. The failure tests show
 * that write errors are kept in problem and returned by Close, whereas a file that cannot be
 * opened throws from the constructor.
 */
#include "engine/services/Trace.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::ReadFile;
using testing::TempDir;

TEST(Trace, LinesStartWithTheTickThenTheFieldsInOrder) {
    std::ostringstream out;
    Trace trace(out);
    trace.SetTick(42);
    trace.Write({{"sound", "ButtonClick"}});
    trace.SetTick(43);
    trace.Write({{"get", "Score.value"}, {"value", 3}});

    EXPECT_EQ(out.str(),
              "{\"t\":42,\"sound\":\"ButtonClick\"}\n"
              "{\"t\":43,\"get\":\"Score.value\",\"value\":3}\n");
}

TEST(Trace, AFieldNamedTDoesNotReplaceTheTick) {
    std::ostringstream out;
    Trace trace(out);
    trace.SetTick(7);
    // The caller's 99 is dropped and the tick 7 stays, so a line never carries two fields named t.
    trace.Write({{"t", 99}, {"event", "Raised"}});
    EXPECT_EQ(out.str(), "{\"t\":7,\"event\":\"Raised\"}\n");
}

TEST(Trace, BytesThatAreNotUtf8AreWrittenReplaced) {
    std::ostringstream out;
    Trace trace(out);
    // The bytes ff and fe can't occur in UTF-8 and each becomes one replacement character, written
    // as ef bf bd. The key c3 is the start of a two-byte character with nothing after it, so it
    // becomes one too; keys need the same care as values.
    trace.Write({{"error", "bad \xff\xfe line"}, {"\xc3", 1}});
    EXPECT_EQ(out.str(), "{\"t\":0,\"error\":\"bad \xef\xbf\xbd\xef\xbf\xbd line\",\"\xef\xbf\xbd\":1}\n");
}

// The form game code writes without building a JSON value of its own.
TEST(Trace, AOneTextLineReadsLikeTheSameObject) {
    std::ostringstream byText;
    std::ostringstream byObject;
    Trace textTrace(byText);
    Trace objectTrace(byObject);
    textTrace.SetTick(5);
    objectTrace.SetTick(5);
    // The text with a bad byte checks that the short form replaces invalid UTF-8 just as the
    // object form does.
    for (const char* text : {"PlayerDied", "bad \xff name", ""}) {
        textTrace.Write("event", text);
        objectTrace.Write({{"event", text}});
    }
    EXPECT_EQ(byText.str(), byObject.str());
    EXPECT_THAT(byText.str(), HasSubstr("{\"t\":5,\"event\":\"PlayerDied\"}\n"));
}

TEST(Trace, DisabledTraceIgnoresWrites) {
    // Without a stream or path the trace is disabled, and both forms of Write must then return
    // quietly.
    Trace trace;
    EXPECT_FALSE(trace.enabled());
    trace.Write({{"log", "nothing happens"}});
    trace.Write("log", "nothing happens");
}

TEST(Trace, FileHoldsEachLineAsSoonAsItIsWritten) {
    TempDir dir;
    Trace trace(dir / "run.jsonl");
    trace.Write({{"scene", 0}});
    // The trace is still open at this read, so the line is there only if Write flushes it.
    EXPECT_EQ(ReadFile(dir / "run.jsonl"), "{\"t\":0,\"scene\":0}\n");
}

TEST(Trace, MovedTraceKeepsWritingToItsFile) {
    TempDir dir;
    Trace first(dir / "run.jsonl");
    Trace moved = std::move(first);
    moved.Write({{"quit", true}});
    EXPECT_EQ(ReadFile(dir / "run.jsonl"), "{\"t\":0,\"quit\":true}\n");
}

// A trace that cannot be written does not end the run; its first failure
// names the trace and says why, for the run's end to report.
TEST(Trace, AWriteThatFailsIsKeptWithTheTraceAndTheReason) {
    // On Linux /dev/full opens normally but refuses written data as if the disk were full, so
    // construction succeeds and the failure comes with the writes.
    Trace toFile(std::filesystem::path("/dev/full"));
    std::ofstream full("/dev/full");
    Trace toStream(full, "on standard output");
    for (Trace* trace : {&toFile, &toStream}) {
        trace->Write({{"scene", 0}});
        // Writing again after a failure must not throw, and the problem must remain for Close to
        // return.
        trace->Write({{"scene", 1}});
        EXPECT_THAT(trace->problem(), HasSubstr("No space left on device"));
        EXPECT_EQ(trace->Close(), trace->problem());
    }
    EXPECT_THAT(toFile.problem(), HasSubstr("the trace /dev/full could not be written"));
    EXPECT_THAT(toStream.problem(), HasSubstr("the trace on standard output could not be written"));
}

// Lines held back by the stream fail only as it is flushed and closed.
TEST(Trace, CloseChecksWhatTheStreamHeldBack) {
    std::ofstream full("/dev/full");
    // These few bytes stay in the stream's buffer without an error. The trace writes nothing
    // itself, so only the flush in Close can bring the failure out.
    full << "held";
    Trace trace(full);
    EXPECT_THAT(trace.Close(), HasSubstr("No space left on device"));
    EXPECT_FALSE(trace.enabled()) << "nothing is written after the close";
}

TEST(Trace, ATraceWrittenWholeClosesWithoutAProblem) {
    TempDir dir;
    Trace trace(dir / "run.jsonl");
    trace.Write({{"scene", 0}});
    EXPECT_EQ(trace.Close(), "");
    EXPECT_EQ(ReadFile(dir / "run.jsonl"), "{\"t\":0,\"scene\":0}\n");
}

TEST(Trace, UnopenableFileIsReportedWithItsPath) {
    TempDir dir;
    // The parent folder is never created, so opening the file has to fail.
    const auto target = dir / "missing-folder" / "run.jsonl";
    try {
        Trace trace(target);
        FAIL() << "opened " << target;
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(target.string()));
    }
}

}  // namespace
}  // namespace engine
