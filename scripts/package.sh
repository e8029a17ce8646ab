#!/usr/bin/env bash
# package.sh: builds the .deb in build-package/ (Release, the program in /usr/games, its data in
# /usr/share/brickleap) and checks it with lintian.
# The package lands in build-package/brickleap_<version>_<arch>.deb; install it with
#   sudo apt-get install ./build-package/brickleap_*.deb
# JOBS=N limits the build to N compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# What packaging needs on top of the build: shlibdeps (dpkg-dev) and the checker.
need=()
for p in dpkg-dev lintian file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "package: installing ${need[*]}" >&2
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

tree=build-package
# Debian's hardening flags (fortify, stack protector, full RELRO).
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS) -Wl,-z,now"
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRICKLEAP_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games \
  -DBRICKLEAP_DESKTOP_EXEC=/usr/games/brickleap -DBRICKLEAP_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$tree" -j "${JOBS:-$(nproc)}"
rm -f "$tree"/brickleap_*.deb
(cd "$tree" && cpack -G DEB >/dev/null)
deb=$(ls "$tree"/brickleap_*.deb)
echo "package: $deb" >&2
dpkg-deb --field "$deb" Package Version Section Depends >&2
# Errors fail the build; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"
