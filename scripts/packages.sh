# The Debian packages the game needs to build and test, and a function that installs the missing ones.
STARFALL_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libstb-dev libvorbis-dev
  libpugixml-dev libsqlite3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

install_missing_packages() {
  local missing=()
  for p in "${STARFALL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What the browser build (scripts/web) and its test add: the compiler, Node.js for its optimiser, the tools
# that unpack and prepare Debian's sources of the libraries, and the browser the test plays in.
STARFALL_WEB_PACKAGES=(emscripten nodejs dpkg-dev tcl chromium)
