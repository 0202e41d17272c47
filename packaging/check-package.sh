#!/usr/bin/env bash
# Makes the Debian package of a build and checks it: the programs, the menu entry and its icon,
# the manual pages and the files the programs read are in it, it declares what it needs, its menu
# entry takes PDF files, and lintian finds no error in it.
# With --install (CI, where the machine is ours) it is installed with apt-get, the installed
# command-line converter converts a fixture, and the package is removed again.
#   packaging/check-package.sh BUILD_DIR [--install]
set -euo pipefail
build="$(cd "$1" && pwd)"
install="${2:-}"
cd "$build"
rm -f rivizeriz_*.deb
if ! cpack -G DEB >cpack.log 2>&1; then
  cat cpack.log
  exit 1
fi
deb=(rivizeriz_*.deb)
contents="$(dpkg-deb --contents "${deb[0]}")"
missing=0
for path in usr/bin/rivizeriz usr/bin/rivizeriz-convert \
            usr/share/applications/rivizeriz.desktop \
            usr/share/icons/hicolor/32x32/apps/rivizeriz.png usr/share/icons/hicolor/256x256/apps/rivizeriz.png \
            usr/share/man/man1/rivizeriz.1.gz usr/share/man/man1/rivizeriz-convert.1.gz \
            usr/share/rivizeriz/starttext.ps usr/share/rivizeriz/xml2rtffont.map \
            "usr/share/rivizeriz/Ozrel RIV Iz Eriz - Help.html"; do
  if ! grep -qF " ./$path" <<<"$contents"; then
    echo "check-package: ${deb[0]} lacks /$path"
    missing=1
  fi
done
depends="$(dpkg-deb --field "${deb[0]}" Depends)"
recommends="$(dpkg-deb --field "${deb[0]}" Recommends)"
for need in ghostscript libpoppler libqt6widgets6; do
  if ! grep -q "$need" <<<"$depends"; then
    echo "check-package: ${deb[0]} does not depend on $need: $depends"
    missing=1
  fi
done
if ! grep -q libreoffice-writer <<<"$recommends"; then
  echo "check-package: ${deb[0]} does not recommend LibreOffice Writer: $recommends"
  missing=1
fi
# The menu entry opens PDF files given by a file manager ("Open with"), which lists them.
entry="$(dpkg-deb --fsys-tarfile "${deb[0]}" | tar -xO ./usr/share/applications/rivizeriz.desktop)"
for line in '^Exec=rivizeriz %F$' '^MimeType=(.*;)?application/pdf;'; do
  if ! grep -Eq "$line" <<<"$entry"; then
    echo "check-package: the menu entry lacks a line matching $line"
    missing=1
  fi
done
((missing == 0)) || exit 1
echo "check-package: ${deb[0]} holds the programs, the menu entry, its icon and the manual pages"
# Debian's own checks of the package, copyright, changelog and maintainer among them.
if ! lintian --fail-on error --tag-display-limit 0 "${deb[0]}" >lintian.log 2>&1; then
  cat lintian.log
  echo "check-package: lintian finds errors in ${deb[0]}"
  exit 1
fi
echo "check-package: lintian finds no error in ${deb[0]}"

[[ "$install" == --install ]] || exit 0
if dpkg-query -W -f='${Status}' rivizeriz 2>/dev/null | grep -q "install ok installed"; then
  echo "check-package: rivizeriz is installed already; not installing over it"
  exit 1
fi
work="$(mktemp -d "$build/package-check-XXXXXX")"
cleanup() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq rivizeriz >/dev/null || true
  rm -rf -- "$work"
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$build/${deb[0]}" >/dev/null
# The installed program, with a state folder of this check's own, on a fixture.
RIVIZERIZ_STATE_DIR="$work/state" /usr/bin/rivizeriz-convert --out "$work/out" "$build/fixtures/hello.pdf"
grep -q "Hello fixture" "$work/out/hello.rtf"
echo "check-package: the installed rivizeriz-convert converts a fixture"
