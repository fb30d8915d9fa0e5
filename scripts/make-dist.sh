#!/bin/sh
# make-dist.sh COM TXT OUT.ZIP: packs PICK_BAT in the FreeDOS package layout
# (APPINFO, BIN, DOC\PICKBAT), all names 8.3 in upper case, text in CR-LF.
set -e
com=$1 txt=$2 zip=$3
version=$(sed -n 's/^PICK_BAT, Version \([0-9.]*\)$/\1/p' src/driver/help_first.txt | head -1)
date=$(git log -1 --format=%cs 2>/dev/null || date +%Y-%m-%d)
copying=${PICK_BAT_COPYING:-"no licence stated yet: ask the authors"}
stage=$(dirname "$zip")/stage
rm -rf "$stage" "$zip"
mkdir -p "$stage/APPINFO" "$stage/BIN" "$stage/DOC/PICKBAT"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$date/" -e "s/@COPYING@/$copying/" -e 's/$/\r/' \
  packaging/PICKBAT.LSM > "$stage/APPINFO/PICKBAT.LSM"
cp "$com" "$stage/BIN/PICK_BAT.COM"
cp "$txt" "$stage/DOC/PICKBAT/PICK_BAT.TXT"
cp examples/*.BAT "$stage/DOC/PICKBAT/"
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
(cd "$stage" && zip -q -9 -r -k "$zip" APPINFO BIN DOC)
rm -rf "$stage"
