// A fresh headless world per run, so a run depends on nothing but its level, seed and think time.
#include "sim_play.hpp"

#include <algorithm>
#include <cstdio>

#include "board/JewelSpawn.hpp"
#include "headless/headless.hpp"
#include "play/AutoPlayer.hpp"
#include "play/WinUI.hpp"
#include "rules/score.hpp"
#include "scenes/play_scene.hpp"
#include "scenes/flow.hpp"
#include "state/PlaySession.hpp"

namespace sim {
namespace {

// Far beyond any level's clock and any classic game the autoplayer has played.
constexpr std::uint64_t kMostFrames = 60ull * 60 * 60 * 3;

}  // namespace

// Looks the name up, then adjusts the model. On failure error is filled in, and on success it is
// left as it was.
std::optional<autoplay::PlayerModel> requestedPlayer(const std::string& name, std::optional<float> think,
                                                     std::string& error) {
    auto player = autoplay::playerNamed(name);
    if (!player) {
        const auto& models = autoplay::playerModels();
        std::string names;
        // Joins the names as a sentence would: the first gets no separator, the last gets " or ",
        // the others a comma. Three models a, b, c give "a, b or c", and two give "a or b".
        for (std::size_t k = 0; k < models.size(); ++k)
            names += (k == 0 ? "" : k + 1 == models.size() ? " or " : ", ") + std::string(models[k].name);
        error = "--player must be " + names + ", not '" + name + "'";
        return std::nullopt;
    }
    // Tests whether a think time was given, not its value, so a given 0 still goes through
    // thinkingFor.
    return think ? autoplay::thinkingFor(*player, *think) : *player;
}

std::optional<PlayResult> playLevel(int level, std::uint64_t seed, const autoplay::PlayerModel& player,
                                    std::string& error) {
    headless::Options options;
    options.seed = seed;
    options.draw = false;
    headless::Headless h(options);
    engine::World& w = h.world();
    // The autoplayer's settings are filled in before startLevel, so they already hold when the
    // level's scene is set up.
    AutoPlaySettings& autoplay = autoPlaySettings(w);
    autoplay.on = true;
    autoplay.player = player;
    autoplay.answersDialogs = false;
    autoplay.seed = seed;
    scenes::registerScenes(w);
    scenes::startLevel(w, level, true);
    // A reference into the world, not a snapshot: the loop sees the phase change as frames run,
    // and the result is read while h is still alive.
    const PlaySession& s = playSession(w);
    std::uint64_t frames = 0;
    while (!s.phase.over()) {
        // Counts before running, so frames equals the frames really run once the loop ends. The
        // bound is 648000 frames; a level that ends in exactly that frame still yields a result,
        // because the phase is tested first.
        if (++frames > kMostFrames) {
            // At 3600 frames a minute, the bound reads as 180 minutes.
            error = "level " + std::to_string(level) + " seed " + std::to_string(seed) +
                    " had not ended after " + std::to_string(kMostFrames / 3600) + " minutes of play";
            return std::nullopt;
        }
        h.run(1);
    }
    PlayResult r;
    r.level = level;
    r.seed = seed;
    r.won = s.phase.IsWin();
    // The clock's last step may take it a little below zero; a lost level has no time left.
    r.timeLeft = std::max(0.0f, s.MapLoader.time);
    r.score = s.MapLoader.score;
    // Must come before the stars are worked out, since on a win the dialog's score replaces the
    // running one.
    if (const WinUI* dialog = w.firstOfType<WinUI>(); dialog && r.won) r.score = dialog->score;
    r.stars = r.won ? rules::starsFor(r.score) : 0;
    if (const AutoPlayer* player = w.firstOfType<AutoPlayer>())
        r.moves = static_cast<int>(player->moves.size());
    r.reshuffles = s.JewelSpawn.reshuffles;
    // Without a MapPlayer the level reached is reported as 0.
    r.levelReached = s.MapLoader.MapPlayer ? s.MapLoader.MapPlayer->Level : 0;
    r.frames = frames;
    return r;
}

// Level 0 selects the shorter classic form, which has no win, time or stars. The line carries no
// newline, and the casts make the fixed-width integers match %llu and %lld on every platform.
std::string formatPlay(const PlayResult& r) {
    char line[256];
    if (r.level == 0) {
        std::snprintf(line, sizeof line,
                      R"({"level":"classic","seed":%llu,"level_reached":%d,"score":%lld,"frames":%llu})",
                      static_cast<unsigned long long>(r.seed), r.levelReached,
                      static_cast<long long>(r.score), static_cast<unsigned long long>(r.frames));
    } else {
        std::snprintf(
            line, sizeof line,
            R"({"level":%d,"seed":%llu,"won":%s,"time_left":%.2f,"score":%lld,"stars":%d,"moves":%d,"reshuffles":%d,"frames":%llu})",
            r.level, static_cast<unsigned long long>(r.seed), r.won ? "true" : "false",
            static_cast<double>(r.timeLeft), static_cast<long long>(r.score), r.stars, r.moves, r.reshuffles,
            static_cast<unsigned long long>(r.frames));
    }
    return line;
}

}  // namespace sim
