// A later word replaces the one showing, as the animator's clips replace each other.
#include "presentation/CallOut.hpp"

void CallOut::reached(int step) {
    if (step <= 0 || step % 3 != 0 || step / 3 > static_cast<int>(words.size())) return;
    if (!word || !animator) return;
    const std::string& text = words[std::size_t(step / 3 - 1)];
    word->setText(text);
    if (shadow) shadow->setText(text);
    animator->play("show");
}
