/*
 * Ties recording and replaying to a session's ticks. Open and PlayOptions check a replay and
 * derive its options without needing a session; the constructor then sets up a recorder, a player,
 * both or neither, and registers the run with the session. BeforeTick queues the recorded input,
 * AfterTick notes the input seen and the boss's state, and Finish prints the outcome and saves the
 * recording.
 */
#include "app/ReplayRun.h"

#include "app/AssetHash.h"
#include "app/Session.h"

#include "engine/runtime/Engine.h"
#include "game/common/BirdNumbers.h"
#include "game/menu/PreferenceKeys.h"

#include <fstream>
#include <ostream>
#include <stdexcept>

namespace app {

namespace {

// Open has no session to ask, so the folder to hash comes from the options here, while StartOf
// takes it from the running engine.
std::filesystem::path AssetsOf(const Options& options) {
    return options.assets ? *options.assets : Session::DefaultAssetsDir();
}

// What a recording plays from, read as the run starts.
ReplayFile StartOf(Session& session, const Options& options) {
    const engine::PreferenceStore& prefs = session.services().prefs();
    ReplayFile start;
    start.assetsHash = AssetHash::Of(session.engine().options().assetsDir);
    start.seed = options.seed;
    start.scene = options.scene.value_or(0);
    start.bird = prefs.GetInt(game::pref_key::kActiveBird);
    start.magazine = prefs.GetInt(game::pref_key::kMagazine);
    return start;
}

// A fresh store holding what the recorded run flew with: the bird (owned,
// when it is one that is bought) and the magazine.
void PreparePrefs(engine::PreferenceStore& prefs, const ReplayFile& replay) {
    prefs.SetInt(game::pref_key::kActiveBird, replay.bird);
    if (replay.bird == game::kPurpleBird) prefs.SetInt(game::pref_key::kBirdPadlock, 1);
    prefs.SetInt(game::pref_key::kMagazine, replay.magazine);
}

// A replay that could not be written is found before the run, not after it.
void CheckWritable(const std::filesystem::path& file) {
    // Opening with trunc creates the file or empties an existing one, so old content is gone as
    // the run starts, not when Finish saves.
    if (!std::ofstream(file, std::ios::binary | std::ios::trunc)) {
        throw std::runtime_error("cannot write the replay " + file.string());
    }
}

}  // namespace

// Needs options.replay to be set. A failed load is passed on with its own reason, before any asset
// is hashed.
ParseResult<ReplayFile> ReplayRun::Open(const Options& options) {
    ParseResult<ReplayFile> replay = ReplayFile::Load(*options.replay);
    if (!replay) return replay;
    const uint64_t assets = AssetHash::Of(AssetsOf(options));
    if (replay.value().assetsHash != assets) {
        return ParseResult<ReplayFile>::Failure(
            options.replay->string() + ": the replay was recorded with other assets (hash " +
            AssetHash::Text(replay.value().assetsHash) + ", these are " + AssetHash::Text(assets) +
            "); it would not play the same run, so it is not played");
    }
    return replay;
}

Options ReplayRun::PlayOptions(const Options& options, const ReplayFile& replay) {
    // Works on a copy: the seed, its flag and the scene come from the replay, and every other
    // option stays as given.
    Options played = options;
    played.seed = replay.seed;
    played.seedGiven = true;
    played.scene = replay.scene;
    return played;
}

ReplayRun::ReplayRun(Session& session, const Options& options, const ReplayFile* replay)
    : session_(session), recordFile_(options.record), outcome_(session) {
    if (recordFile_) {
        // Checked first, so a bad path throws before the assets are hashed and the event buffer is
        // reserved.
        CheckWritable(*recordFile_);
        recorder_.emplace(StartOf(session, options));
    }
    if (replay) {
        player_.emplace(*replay);
        PreparePrefs(session.services().prefs(), *replay);
    }
    // Registered last: if a step above throws, the destructor does not run, and the session would
    // be left pointing at an object that never came to be.
    session_.SetReplayRun(this);
}

// The session was given a plain pointer to this run, so it is cleared here; the session must
// therefore outlive the run.
ReplayRun::~ReplayRun() { session_.SetReplayRun(nullptr); }

void ReplayRun::BeforeTick() {
    // The count is of ticks already run. At 41 the tick about to run is 42, the number AfterTick
    // gives to that tick's events when recording.
    if (player_) player_->Feed(session_.engine().input(), session_.engine().tickCount() + 1);
}

void ReplayRun::AfterTick() {
    if (recorder_) recorder_->Note(session_.engine().input(), session_.engine().tickCount());
    outcome_.Note();
}

bool ReplayRun::Played() const { return player_ && player_->Finished(session_.engine().tickCount()); }

std::string ReplayRun::RecordedText() const { return recorder_ ? recorder_->replay().EncodeText() : std::string(); }

std::string ReplayRun::Finish(std::ostream& out, std::ostream& err) {
    if (player_ && player_->replay().truncated) {
        out << "replay: the recording stopped early (its room was full); it plays to tick "
            << player_->replay().lastTick << " only\n";
    }
    out << (player_ ? "replay: " : "recorded: ") << outcome_.Line() << "\n";
    if (!recorder_) return {};
    const ReplayFile& replay = recorder_->replay();
    if (replay.truncated) {
        err << "skyquill: the recording stopped at tick " << replay.lastTick << ": its room for "
            << recorder_->capacity() << " input events was full; the replay plays up to there\n";
    }
    // recordFile_ is set whenever recorder_ is, so it can be dereferenced here. A failed save
    // returns its reason and skips the summary below.
    if (std::string problem = replay.Save(*recordFile_); !problem.empty()) return problem;
    err << "skyquill: replay written to " << recordFile_->string() << ": " << replay.events.size() << " events, "
        << replay.Encode().size() << " bytes, " << replay.EncodeText().size() << " characters as text\n";
    return {};
}

}  // namespace app
