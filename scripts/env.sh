# Shared by the scripts: where the sources and the build trees are.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# One build tree per architecture, each with its own Wine prefix: the 32-bit tree (what a script that
# runs one program uses) and the 64-bit tree.
BUILD="${LIBTITLE_BUILD:-$ROOT/build}"
BUILD64="${LIBTITLE_BUILD64:-$ROOT/build-win64}"
# The architectures that test.sh and package.sh handle: both unless LIBTITLE_ARCHS names fewer
# (LIBTITLE_ARCHS=win32 ./scripts/test.sh -R Pattern for a quick 32-bit run).
ARCHS="${LIBTITLE_ARCHS:-win32 win64}"

# build_tree ARCH: the build tree of an architecture; toolchain_of ARCH: its toolchain file.
build_tree() {
  case "$1" in
    win32) echo "$BUILD" ;;
    win64) echo "$BUILD64" ;;
    *) echo "unknown architecture $1 (win32 or win64)" >&2; return 1 ;;
  esac
}
toolchain_of() {
  case "$1" in
    win32) echo "$ROOT/cmake/toolchain-i686-mingw.cmake" ;;
    win64) echo "$ROOT/cmake/toolchain-x86_64-mingw.cmake" ;;
    *) echo "unknown architecture $1 (win32 or win64)" >&2; return 1 ;;
  esac
}

# configure_and_build_arch ARCH [TARGET...]: configures the architecture's tree once, then builds it.
configure_and_build_arch() {
  local arch="$1" tree toolchain
  shift
  tree="$(build_tree "$arch")"
  toolchain="$(toolchain_of "$arch")"
  if [ ! -f "$tree/build.ninja" ]; then
    cmake -S "$ROOT" -B "$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$tree" -- -j"$(nproc)" "$@"
}

# configure_and_build [TARGET...]: the 32-bit tree, for the scripts that run one program.
configure_and_build() {
  configure_and_build_arch win32 "$@"
}
