#!/usr/bin/env bash
# Cross-compiles Pinrise's library stack to WebAssembly with Debian 12's emscripten 3.1.6,
# from Debian source packages only (apt-get source), into a static prefix.
#
#   bash build-deps.sh [WORK_DIR] [PREFIX]   defaults: ~/.cache/pinrise-web  WORK_DIR/prefix
# scripts/setup-web runs it once and marks the prefix as complete.
# Needs: root (apt-get), a deb-src entry (/etc/apt/sources.list.d/debian-src.sources), ~1 GB disk,
# 10 to 15 minutes on 15 cores the first time (ICU is the longest).
#
# What it builds (all static, -O2):
#   SDL2 2.26.5, Box2D 2.4.1, SQLite 3.40.1 (amalgamation), freetype 2.12.1, SDL2_ttf 2.20.1,
#   SDL2_image 2.6.3 (nanosvg + stb_image: SVG, PNG, BMP), libogg 1.3.5, libvorbis 1.3.7,
#   FLAC 1.4.2 + Opus 1.3.1 (only because libsndfile will not enable Vorbis without them),
#   libsndfile 1.2.0, ICU 72.1 (uc + i18n + a 7-language data subset linked in as libicudata.a),
#   nlohmann-json and CLI11 headers (copied from the host packages), and a <coroutine> header.
# OpenAL is emscripten's own (link with -lopenal); a pkg-config file for it is written.
set -euo pipefail

WORK=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/pinrise-web}
PREFIX=${2:-$WORK/prefix}
JOBS=${JOBS:-$(nproc)}
SRC=$WORK/src
BLD=$WORK/build
mkdir -p "$SRC" "$BLD" "$PREFIX/lib/pkgconfig" "$PREFIX/include"

# --- toolchain quirks of this image -------------------------------------------------------------
# emcc needs Debian's node modules (the image's node is not Debian's).
export NODE_PATH=/usr/share/nodejs
# emcmake's default emulator is "node;--experimental-wasm-threads", which node 20 rejects (exit 9):
# every try_run/check_type_size then "measures" 9 (libogg fails, libsndfile gets SIZEOF_LONG 9).
# node 20's global fetch also breaks emscripten 3.1.6's wasm loading under node: turn it off.
EMU='-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch'
# Do not set EM_CACHE: Debian's cache is frozen (no ports such as -sUSE_SDL=2).

if ! command -v emcc >/dev/null; then apt-get update -q && apt-get install -y -q emscripten; fi
# Source packages: add a deb-src twin of the machine's Debian sources once.
if ! grep -qs '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > /etc/apt/sources.list.d/debian-src.sources
  apt-get update -q
fi
for tool in cmake make python3 tclsh gcc g++ pkg-config; do
  command -v $tool >/dev/null || { apt-get update -q && apt-get install -y -q cmake make python3 tcl gcc g++ pkg-config; break; }
done

srcdir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }
get() {  # get DEBIAN_SOURCE_PACKAGE DIR_GLOB: apt-get source it once, print the unpacked directory
  (cd "$SRC" && [ -n "$(srcdir "$2")" ] || apt-get source -q "$1" >"$SRC/$1.log" 2>&1); srcdir "$2"; }

cm() {  # cm NAME SOURCE_DIR [cmake args...]: configure, build, install one CMake project
  local name=$1 dir=$2; shift 2
  echo "== $name"
  emcmake cmake -S "$dir" -B "$BLD/$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    "$EMU" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_INSTALL_PREFIX="$PREFIX" "$@" \
    >"$BLD/$name.log" 2>&1 || { tail -n 30 "$BLD/$name.log"; exit 1; }
  cmake --build "$BLD/$name" -j"$JOBS" >>"$BLD/$name.log" 2>&1 || { tail -n 30 "$BLD/$name.log"; exit 1; }
  cmake --install "$BLD/$name" >>"$BLD/$name.log" 2>&1
}

# --- SDL2 ----------------------------------------------------------------------------------------
cm sdl2 "$(get libsdl2 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

# --- Box2D 2.4 -----------------------------------------------------------------------------------
cm box2d "$(get box2d 'box2d-2*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# --- SQLite: Debian ships the full tree; make the amalgamation with a host configure (tclsh) -----
echo "== sqlite3"
SQ=$(get sqlite3 'sqlite3-3*')
mkdir -p "$BLD/sqlite-host"
(cd "$BLD/sqlite-host" && { [ -f sqlite3.c ] || { "$SQ/configure" --disable-tcl >cfg.log 2>&1 && make -j"$JOBS" sqlite3.c >make.log 2>&1; }; }
 emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
   -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE
 rm -f "$PREFIX/lib/libsqlite3.a"; emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o
 cp sqlite3.h sqlite3ext.h "$PREFIX/include/")

# --- freetype + SDL2_ttf -------------------------------------------------------------------------
cm freetype "$(get freetype 'freetype-2*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cm sdl2ttf "$(get libsdl2-ttf 'libsdl2-ttf-2*')" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# --- SDL2_image: built-in nanosvg (SVG) and stb_image (PNG); no external image libraries ----------
cm sdl2image "$(get libsdl2-image 'libsdl2-image-2*')" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF

# --- Ogg/Vorbis, FLAC, Opus, libsndfile ----------------------------------------------------------
cm ogg "$(get libogg 'libogg-1*')" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cm vorbis "$(get libvorbis 'libvorbis-1*')"
cm flac "$(get flac 'flac-1*')" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF -DWITH_OGG=ON
OPUS=$(get opus 'opus-1*')
[ -f "$OPUS/opus_buildtype.cmake" ] || echo '# missing from the 1.3.1 tarball' >"$OPUS/opus_buildtype.cmake"
cm opus "$OPUS" -DOPUS_STACK_PROTECTOR=OFF
cm sndfile "$(get libsndfile 'libsndfile-1*')" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DENABLE_CPACK=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DINSTALL_MANPAGES=OFF
grep -q '#define SIZEOF_LONG 4' "$BLD/sndfile/src/config.h" || { echo "sndfile: wrong type sizes (emulator?)"; exit 1; }

# --- ICU 72: host build (for its tools), cross build of uc + i18n, data subset -------------------
echo "== icu"
ICU=$(get icu 'icu-7*')
mkdir -p "$BLD/icu-host" "$BLD/icu-wasm"
(cd "$BLD/icu-host" && { [ -x bin/icupkg ] || { "$ICU/source/configure" --disable-tests --disable-samples --disable-extras >cfg.log 2>&1 && make -j"$JOBS" >make.log 2>&1; }; })
(cd "$BLD/icu-wasm" &&
 emconfigure "$ICU/source/configure" --host=wasm32-unknown-linux --with-cross-build="$BLD/icu-host" \
   --enable-static --disable-shared --disable-tools --disable-tests --disable-samples --disable-extras \
   --disable-icuio --disable-layoutex --with-data-packaging=static --prefix="$PREFIX" \
   CFLAGS=-O2 CXXFLAGS="-O2 -std=c++17" >cfg.log 2>&1 &&
 # the top-level make would stop at data packaging (pkgdata writes ELF assembly): build the libraries only
 mkdir -p lib bin &&
 emmake make -j"$JOBS" -C stubdata >make.log 2>&1 && emmake make -j"$JOBS" -C common >>make.log 2>&1 &&
 emmake make -j"$JOBS" -C i18n >>make.log 2>&1 &&
 emmake make -C common install >>make.log 2>&1 && emmake make -C i18n install >>make.log 2>&1) ||
 { tail -n 30 "$BLD/icu-wasm/cfg.log" "$BLD/icu-wasm/make.log"; exit 1; }
# Data: Debian's source has only the prebuilt full data (data/in/icudt72l.dat, 31 MB), not the locale
# sources the ICU data filter needs, so the subset is made with icupkg (package items) and turned into a
# C array with genccode. The package must be called icudt72l.dat (its item prefix), and the C file
# icudt72.dat (its symbol, icudt72_dat, is what libicuuc looks up).
export LD_LIBRARY_PATH="$BLD/icu-host/lib"
IH=$BLD/icu-host/bin
D=$BLD/icu-data; rm -rf "$D"; mkdir -p "$D/items" "$D/pkg" "$D/gen"
"$IH/icupkg" -l "$ICU/source/data/in/icudt72l.dat" >"$D/all.txt"
"$IH/icupkg" -x '*' -d "$D/items" "$ICU/source/data/in/icudt72l.dat"
L=${ICU_LANGS:-'(root|en|fr|de|it|pt|ru|es)'}
{ grep -E "^${L}(_[A-Za-z0-9_]+)?\.res$" "$D/all.txt"
  grep -E "^(curr|zone|unit)/(${L}(_[A-Za-z0-9_]+)?|pool|res_index|supplementalData)\.res$" "$D/all.txt"
  printf '%s\n' pool.res res_index.res supplementalData.res likelySubtags.res metadata.res numberingSystems.res \
    plurals.res pluralRanges.res dayPeriods.res timezoneTypes.res metaZones.res windowsZones.res zoneinfo64.res \
    keyTypeData.res currencyNumericCodes.res genderList.res grammaticalFeatures.res units.res icustd.res \
    icuver.res langInfo.res cnvalias.icu
} | sort -u >"$D/keep.txt"
(cd "$D/items" && "$IH/icupkg" -a "$D/keep.txt" new "$D/pkg/icudt72l.dat" >/dev/null)
cp "$D/pkg/icudt72l.dat" "$D/gen/icudt72.dat"
(cd "$D/gen" && "$IH/genccode" --skip-dll-export -d . icudt72.dat >/dev/null &&
 emcc -O2 -I"$ICU/source/common" -c icudt72_dat.c -o icudt72_dat.o &&
 rm -f "$PREFIX/lib/libicudata.a" && emar rcs "$PREFIX/lib/libicudata.a" icudt72_dat.o)
mkdir -p "$PREFIX/share"; cp "$D/pkg/icudt72l.dat" "$PREFIX/share/icudt72l-subset.dat"  # the same data as a loadable file
unset LD_LIBRARY_PATH

# --- header-only libraries, OpenAL pkg-config, <coroutine> ---------------------------------------
for h in nlohmann CLI; do
  [ -d /usr/include/$h ] || { apt-get update -q && apt-get install -y -q nlohmann-json3-dev libcli11-dev; }
  rm -rf "$PREFIX/include/$h"; cp -r /usr/include/$h "$PREFIX/include/"
done
cat >"$PREFIX/lib/pkgconfig/openal.pc" <<EOF
Name: openal
Description: emscripten's built-in OpenAL (Web Audio)
Version: 1.1
Libs: -lopenal
Cflags:
EOF
# Debian's emscripten 3.1.6 libc++ has only <experimental/coroutine>: the same code moved to std::.
mkdir -p "$PREFIX/include/compat"
python3 - /usr/share/emscripten/cache/sysroot/include/c++/v1/experimental/coroutine "$PREFIX/include/compat/coroutine" <<'EOF'
import sys
s = open(sys.argv[1]).read()
for a, b in [('_LIBCPP_EXPERIMENTAL_COROUTINE', '_PINRISE_COMPAT_COROUTINE'),
             ('#include <experimental/__config>', '#include <__config>'),
             ('_LIBCPP_BEGIN_NAMESPACE_EXPERIMENTAL_COROUTINES', '_LIBCPP_BEGIN_NAMESPACE_STD'),
             ('_LIBCPP_END_NAMESPACE_EXPERIMENTAL_COROUTINES', '_LIBCPP_END_NAMESPACE_STD'),
             ('_VSTD_CORO::', 'std::'), ('#ifdef _LIBCPP_HAS_NO_COROUTINES', '#if 0'),
             ('#ifndef _LIBCPP_HAS_NO_COROUTINES', '#if 1'),
             ('#endif // !defined(_LIBCPP_HAS_NO_COROUTINES)', '#endif')]:
    s = s.replace(a, b)
open(sys.argv[2], 'w').write('// <coroutine> for emscripten 3.1.6 (libc++ has only <experimental/coroutine>).\n'
                             '// Symmetric transfer needs -mtail-call with clang 14.\n' + s)
EOF

echo "== prefix $PREFIX"
ls -l "$PREFIX"/lib/*.a | awk '{printf "%10d  %s\n", $5, $NF}'
