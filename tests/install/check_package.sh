#!/usr/bin/env bash
# Makes the .deb from this build directory and checks it as a player gets it:
# it holds every file that makes the programs at home on the desktop and in
# the shell, lintian finds no error or warning, and, where this user may run
# apt-get, installing it puts each file in place and removing it takes each
# one away again.
# Usage: check_package.sh BUILD_DIR BUILD_TYPE GUI LIBDIR
# Exits 77 (skipped) where no package can be made: cpack packages Release
# builds only.
set -uo pipefail
build=$1
build_type=$2
gui=$3
libdir=$4

if [ "$build_type" != Release ] || ! command -v dpkg-deb >/dev/null; then
  echo "skipped: packages are made from a Release build on Debian"
  exit 77
fi

scratch=$build/tests/install/package
rm -rf "$scratch"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch.log" 2>&1; then
  cat "$scratch.log"
  echo "FAIL cpack -G DEB"
  exit 1
fi
deb=$(ls "$scratch"/hostmuster_*.deb)

expected=(
  /usr/bin/hostmuster-cli
  /usr/share/doc/hostmuster/README.md
  /usr/share/doc/hostmuster/copyright
  /usr/share/doc/hostmuster/changelog.gz
  /usr/share/man/man1/hostmuster-cli.1.gz
  /usr/share/man/man5/hostmuster-list.5.gz
  /usr/share/man/man5/hostmuster-army.5.gz
  /usr/share/bash-completion/completions/hostmuster-cli
  /usr/share/zsh/vendor-completions/_hostmuster-cli
  /usr/share/fish/vendor_completions.d/hostmuster-cli.fish
)
if [ "$gui" = ON ]; then
  expected+=(
    /usr/bin/hostmuster
    "/usr/$libdir/hostmuster/modules/hostmuster-statistics.so"
    /usr/share/man/man1/hostmuster.1.gz
    /usr/share/applications/org.hostmuster.Hostmuster.desktop
    /usr/share/metainfo/org.hostmuster.Hostmuster.metainfo.xml
    /usr/share/mime/packages/hostmuster.xml
    /usr/share/icons/hicolor/scalable/apps/hostmuster.svg
    /usr/share/icons/hicolor/48x48/apps/hostmuster.png
  )
fi

failures=0
installed=""
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

contents=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|')
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
# A conffile would outlive apt-get remove.
if dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qx './conffiles'; then
  fail "the package has conffiles, which apt-get remove leaves behind"
fi

if command -v lintian >/dev/null; then
  report=$(lintian --fail-on error,warning "$deb" 2>&1)
  [ $? -eq 0 ] || fail "lintian:"$'\n'"$report"
else
  fail "lintian is missing (scripts/setup installs it)"
fi

# Installing changes the machine, so only root does it, never over a
# hostmuster installed by hand, and one test run at a time.
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "not checked: apt-get install and remove need root"
elif dpkg-query -W -f='${Status}' hostmuster 2>/dev/null | grep -q 'ok installed'; then
  echo "not checked: hostmuster is installed on this machine already"
else
  exec 9>/tmp/hostmuster-package-test.lock
  flock 9
  apt_get=(apt-get -qq -y -o DPkg::Lock::Timeout=300)
  # apt reads a local package as its own user, who may not enter the build
  # folder (a checkout in root's home): it gets a copy in a folder of its own.
  shelf=$(mktemp -d)
  chmod 755 "$shelf"
  cp "$deb" "$shelf/"
  chmod 644 "$shelf/${deb##*/}"
  trap 'dpkg-query -W hostmuster >/dev/null 2>&1 && "${apt_get[@]}" purge hostmuster >/dev/null; rm -rf "$shelf"' EXIT
  if ! "${apt_get[@]}" install --no-install-recommends "$shelf/${deb##*/}" >"$scratch/apt.log" 2>&1; then
    cat "$scratch/apt.log"
    fail "apt-get install $deb"
  else
    for file in "${expected[@]}"; do
      [ -e "$file" ] || fail "apt-get install did not put $file in place"
    done
    "${apt_get[@]}" remove hostmuster >"$scratch/apt.log" 2>&1 ||
      { cat "$scratch/apt.log"; fail "apt-get remove hostmuster"; }
    for file in "${expected[@]}"; do
      [ ! -e "$file" ] || fail "apt-get remove left $file behind"
    done
    installed=", apt-get installs and removes each file"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures package check(s) failed"
  exit 1
fi
echo "the package holds every file, lintian is clean$installed"
