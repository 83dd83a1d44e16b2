# Stands in for the NDK's toolchain file where no NDK can be installed: it sets the variables of that file
# which the game's build reads, and leaves the host's compilers in place, so that configuring shows the
# Android branch of the build holds together. It builds nothing for a phone.
set(ANDROID TRUE)
set(ANDROID_ABI arm64-v8a)
set(ANDROID_PLATFORM android-24)
set(ANDROID_STL c++_shared)
