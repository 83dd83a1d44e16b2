// Watches the preference store every frame; the first problem it reports is put in the player's words.
#include "app/SaveWarning.hpp"

#include "app/shell_services.hpp"
#include "engine/world.hpp"

namespace Tovrin::Main::App {
namespace {

// Long enough to be read at a glance over whatever screen is up.
constexpr double kShownSeconds = 6;

const char* term(platform::SaveProblem problem) {
    switch (problem) {
        case platform::SaveProblem::DiskFull: return "(progress) NotSavedFull";
        case platform::SaveProblem::ReadOnly: return "(progress) NotSavedReadOnly";
        case platform::SaveProblem::InUse: return "(progress) NotSavedInUse";
        default: return "(progress) NotSavedError";
    }
}

}  // namespace

void SaveWarning::frame() {
    if (told_) return;
    const platform::SaveProblem problem = world().preferences().saveProblem();
    if (problem == platform::SaveProblem::None || !notice) return;
    notice->show(localized(world(), term(problem)), kShownSeconds);
    told_ = true;
}

}  // namespace Tovrin::Main::App
