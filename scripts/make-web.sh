#!/bin/sh
# make-web.sh OUT EMULATORS DOS_DIR TXT ZIP: lays out the browser page in OUT,
# a folder any static host can serve: the page (web/), PICK_BAT.COM and the
# SHOTS tool from DOS_DIR, the package ZIP, the manual TXT as a page, the
# examples, and the emulator's DOSBox build from the npm package in
# EMULATORS with its licence, where its source is, and its text font.
set -e
out=$1 emulators=$2 dos=$3 txt=$4 zip=$5
for f in "$emulators/dist/emulators.js" "$emulators/dist/wdosbox.js" "$emulators/dist/wdosbox.wasm" \
  "$dos/PICK_BAT.COM" "$dos/SHOTS.COM" "$txt" "$zip"; do
  [ -f "$f" ] || { echo "make-web.sh: $f is missing" >&2; exit 1; }
done
stage=$out.stage
rm -rf "$stage"
mkdir -p "$stage/emulators" "$stage/examples" "$stage/dos"
cp web/index.html web/*.css web/*.js "$stage/"
cp "$dos/PICK_BAT.COM" "$zip" "$stage/"
cp "$dos/SHOTS.COM" "$stage/dos/"
cp examples/*.BAT "$stage/examples/"
(cd examples && ls *.BAT) | sed 's/.*/"&"/' | paste -sd, | sed 's/.*/[&]/' > "$stage/examples/index.json"
cp "$emulators/dist/emulators.js" "$emulators/dist/wdosbox.js" "$emulators/dist/wdosbox.wasm" "$emulators/LICENSE" \
  "$stage/emulators/"
node tools/web/vga_font.js "$emulators/dist/wdosbox.wasm" "$stage/font.bin"
node -e '
const p = require(process.argv[1]);
console.log(`The DOS emulator of this page is the npm package ${p.name} ${p.version}
(emulators.js, wdosbox.js and wdosbox.wasm, its DOSBox build), by ${p.author},
under the GNU General Public License version ${p.license.replace(/^GPL-/, "")} (LICENSE, beside this file).
Its source, DOSBox included: ${p.repository.url.replace(/^git\+/, "")}, version ${p.version}.`);
' "$(cd "$emulators" && pwd)/package.json" > "$stage/emulators/SOURCE.txt"
{
  printf '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>PICK_BAT manual</title>\n'
  printf '<style>body { margin: 1em auto; max-width: 50em; }</style>\n</head>\n<body>\n<pre>\n'
  iconv -f CP437 -t UTF-8 "$txt" | sed -e 's/\r$//' -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'
  printf '</pre>\n</body>\n</html>\n'
} > "$stage/manual.html"
rm -rf "$out"
mv "$stage" "$out"
