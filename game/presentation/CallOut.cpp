// A later word replaces the one showing, as the animator's clips replace each other.
#include "presentation/CallOut.hpp"

namespace {

const char* wordFor(int step) {
    switch (step) {
        case 3: return "Great!";
        case 6: return "Superb!";
        case 9: return "Stellar!";
        default: return nullptr;
    }
}

}  // namespace

void CallOut::reached(int step) {
    const char* text = wordFor(step);
    if (!text || !word || !animator) return;
    word->setText(text);
    if (shadow) shadow->setText(text);
    animator->play("show");
}
