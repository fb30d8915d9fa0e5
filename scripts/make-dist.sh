#!/bin/sh
# make-dist.sh COM TXT OUT.ZIP: packs PICK_BAT in the FreeDOS package layout
# (APPINFO, BIN, DOC\PICKBAT, SOURCE\PICKBAT), all names 8.3 in upper case,
# text in CR-LF. SOURCES.ZIP is the committed tree (git archive of HEAD), so
# that nothing a build left behind goes into it.
set -e
com=$1 txt=$2 zip=$3
if ! git rev-parse --verify -q HEAD >/dev/null; then
  echo "make-dist.sh: SOURCES.ZIP is made from the git history: run it in a git checkout" >&2
  exit 1
fi
version=$(sed -n 's/^PICK_BAT, Version \([0-9.]*\)$/\1/p' src/driver/help_first.txt | head -1)
date=$(git log -1 --format=%cs)
stage=$(dirname "$zip")/stage
rm -rf "$stage" "$zip"
mkdir -p "$stage/APPINFO" "$stage/BIN" "$stage/DOC/PICKBAT" "$stage/SOURCE/PICKBAT"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$date/" -e 's/$/\r/' \
  packaging/PICKBAT.LSM > "$stage/APPINFO/PICKBAT.LSM"
cp "$com" "$stage/BIN/PICK_BAT.COM"
cp "$txt" "$stage/DOC/PICKBAT/PICK_BAT.TXT"
sed -e 's/$/\r/' LICENSE > "$stage/DOC/PICKBAT/LICENSE.TXT"
cp examples/*.BAT "$stage/DOC/PICKBAT/"
git archive --format=zip -9 -o "$stage/SOURCE/PICKBAT/SOURCES.ZIP" HEAD
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
(cd "$stage" && zip -q -9 -r -k "$zip" APPINFO BIN DOC SOURCE)
rm -rf "$stage"
