# Sourced by the scripts that build for Windows (scripts/windows, scripts/bench), from the
# checkout's root: the libraries Debian has no MinGW-w64 build of, built from Debian's sources once
# per architecture into build-windeps/TRIPLE/prefix.

# The cross compilers and assembler, and 64-bit Wine with what its X11 driver loads at run time.
windows_packages=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix gcc-mingw-w64-i686-posix
  gcc-mingw-w64-x86-64-posix binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 nasm dpkg-dev
  googletest wine64 fonts-wine libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3 libxinerama1
  libxcomposite1 libxxf86vm1)

windeps=$PWD/build-windeps

# debian_source PACKAGE VERSION: unpacks the Debian source package into build-windeps/ once and
# sets source_dir to its folder. It comes through a private apt list made from the machine's own
# entries (deb-src), so that the machine's apt setup stays as it is.
debian_source() {
  local package=$1 version=$2 apt="$windeps/apt" upstream=${2#*:}
  source_dir="$windeps/$package-${upstream%-*}"
  [ -e "$source_dir/.velmora-unpacked" ] && return
  rm -rf "$source_dir" "$apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
  scripts/apt-sources deb-src >"$apt/parts/debian.sources"
  local options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/parts"
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
                 -o APT::Sandbox::User=root -qq)
  apt-get "${options[@]}" update >/dev/null
  (cd "$windeps" && apt-get "${options[@]}" source "$package=$version" >/dev/null)
  touch "$source_dir/.velmora-unpacked"
}

# cmake_install NAME SOURCE TRIPLE [OPTION...]: builds SOURCE for TRIPLE in Release and installs it
# into build-windeps/TRIPLE/prefix.
cmake_install() {
  local name=$1 source=$2 triple=$3
  shift 3
  local build="$windeps/$triple/$name"
  cmake -S "$source" -B "$build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-$triple.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$windeps/$triple/prefix" "$@" >/dev/null
  cmake --build "$build" -j2 >/dev/null
  cmake --install "$build" >/dev/null
}

# build_windeps TRIPLE: libjpeg-turbo (the version the Linux build links) and GoogleTest, once per
# version of each and of the toolchain files.
build_windeps() {
  local triple=$1 prefix="$windeps/$1/prefix" stamp
  local jpeg_version gtest_version
  jpeg_version=$(dpkg-query -W -f='${Version}' libjpeg62-turbo-dev)
  gtest_version=$(dpkg-query -W -f='${Version}' googletest)
  stamp="libjpeg-turbo $jpeg_version, googletest $gtest_version, $(cat "cmake/toolchain-$triple.cmake" cmake/mingw.cmake | sha1sum)"
  [ "$(cat "$prefix/.velmora-stamp" 2>/dev/null)" = "$stamp" ] && return
  echo "Building libjpeg-turbo and GoogleTest for $triple (once)"
  rm -rf "${windeps:?}/$triple"
  debian_source libjpeg-turbo "$jpeg_version"
  # REQUIRE_SIMD: decoded pixels equal the Linux build's only with the same SIMD code.
  cmake_install libjpeg-turbo "$source_dir" "$triple" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
    -DREQUIRE_SIMD=ON
  cmake_install googletest /usr/src/googletest "$triple"
  echo "$stamp" >"$prefix/.velmora-stamp"
}

# build_benchmark TRIPLE: Google Benchmark, the version the Linux build links, after build_windeps,
# which clears it with the rest when it builds again. Only the benchmarks need it.
build_benchmark() {
  local triple=$1 prefix="$windeps/$1/prefix" version stamp
  version=$(dpkg-query -W -f='${Version}' libbenchmark-dev)
  stamp="benchmark $version, $(cat "$prefix/.velmora-stamp")"
  [ "$(cat "$prefix/.velmora-benchmark-stamp" 2>/dev/null)" = "$stamp" ] && return
  echo "Building Google Benchmark for $triple (once)"
  debian_source benchmark "$version"
  # The source package is no git checkout: its version is given, taken from its folder's name. A
  # cross build cannot run its feature checks and warns about each; MinGW-w64 has both features.
  cmake_install benchmark "$source_dir" "$triple" -DGIT_VERSION="${source_dir##*-}" -DBENCHMARK_ENABLE_TESTING=OFF \
    -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DHAVE_STD_REGEX=1 -DHAVE_STEADY_CLOCK=1
  echo "$stamp" >"$prefix/.velmora-benchmark-stamp"
}
