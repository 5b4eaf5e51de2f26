#include "app/HeadlessRun.h"

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"

#include "engine/data/LoadError.h"

#if SKYQUILL_HAS_PLATFORM
#include "platform/sdl/HeadlessScreenshot.h"
#endif

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace app {

namespace {

int Fail(Session* session, std::ostream& err, const std::string& message, int code) {
    err << "skyquill: " << message << "\n";
    if (session) session->services().trace.Write({{"error", message}});
    return code;
}

void TakeScreenshot(Session& session, const std::filesystem::path& file) {
#if SKYQUILL_HAS_PLATFORM
    platform::HeadlessScreenshot::Take(session.engine(), file);
#else
    throw std::runtime_error(file.string() + ": this build has no renderer for screenshots");
#endif
}

// --screenshot at --at-tick N: once tick N has run (N = 0: before the first tick).
void ArmScreenshot(Session& session, const Options& options, bool& taken) {
    if (!options.screenshot || !options.atTick) return;
    const int64_t tick = *options.atTick;
    if (tick == 0) {
        TakeScreenshot(session, *options.screenshot);
        taken = true;
        return;
    }
    session.SetAfterTick([&session, &options, &taken, tick] {
        if (taken || session.engine().tickCount() != tick) return;
        TakeScreenshot(session, *options.screenshot);
        taken = true;
    });
}

// Without --at-tick the picture is of the last tick.
void FinishScreenshot(Session& session, const Options& options, bool taken) {
    if (!options.screenshot || taken) return;
    if (options.atTick) {
        throw std::runtime_error("the run ended at tick " + std::to_string(session.engine().tickCount()) +
                                 ", before --at-tick " + std::to_string(*options.atTick));
    }
    TakeScreenshot(session, *options.screenshot);
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    std::optional<Script> script;
    if (options.script) {
        auto loaded = Script::Load(*options.script);
        if (!loaded) return Fail(nullptr, err, loaded.error(), kExitBadInput);
        script.emplace(std::move(loaded).value());
    }
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(options);
        session->Start(options.scene);
        bool screenshotTaken = false;
        ArmScreenshot(*session, options, screenshotTaken);
        ScriptRunner runner(*session, out);
        if (script) runner.Run(*script);
        if (options.ticks) runner.RunUntil(*options.ticks);
        if (!script && !options.ticks && options.atTick) {
            runner.RunUntil(*options.atTick);
        } else if (!script && !options.ticks) {
            while (!session->quitRequested()) session->Tick();
        }
        FinishScreenshot(*session, options, screenshotTaken);
    } catch (const ScriptRunner::ExpectationFailed& e) {
        return Fail(session.get(), err, e.what(), kExitExpectFailed);
    } catch (const ScriptRunner::ScriptFailure& e) {
        return Fail(session.get(), err, e.what(), kExitBadInput);
    } catch (const engine::LoadError& e) {
        return Fail(session.get(), err, e.what(), kExitBadInput);
    } catch (const std::runtime_error& e) {
        return Fail(session.get(), err, e.what(), kExitBadInput);
    }
    session->Finish();
    return kExitOk;
}

}  // namespace app
