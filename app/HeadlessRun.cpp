#include "app/HeadlessRun.h"

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"

#include "engine/data/LoadError.h"

#include <optional>
#include <ostream>

namespace app {

namespace {

int Fail(Session* session, std::ostream& err, const std::string& message, int code) {
    err << "skyquill: " << message << "\n";
    if (session) session->services().trace.Write({{"error", message}});
    return code;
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
        ScriptRunner runner(*session, out);
        if (script) runner.Run(*script);
        if (options.ticks) runner.RunUntil(*options.ticks);
        if (!script && !options.ticks) {
            while (!session->quitRequested()) session->Tick();
        }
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
