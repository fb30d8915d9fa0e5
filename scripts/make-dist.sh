#!/bin/sh
# make-dist.sh COM TXT OUT.ZIP: packs PICK_BAT in the FreeDOS package layout
# (APPINFO, BIN, DOC\PICKBAT, SOURCE\PICKBAT), all names 8.3 in upper case,
# text in CR-LF. SOURCES.ZIP is the tree the program was built from: the
# working tree's files as git sees them (tracked ones, and new ones it does
# not ignore), so that the package's program matches its sources and nothing
# a build left behind goes in.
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
# A copy of the index takes in the working tree; the real one stays as it is.
index=$(mktemp)
cp "$(git rev-parse --git-path index)" "$index"
tree=$(GIT_INDEX_FILE=$index git add -A . && GIT_INDEX_FILE=$index git write-tree)
rm -f "$index"
if [ "$tree" != "$(git rev-parse 'HEAD^{tree}')" ]; then
  echo "make-dist.sh: the working tree differs from HEAD; SOURCES.ZIP holds the working tree, as the program does"
fi
git archive --format=zip -9 -o "$stage/SOURCE/PICKBAT/SOURCES.ZIP" "$tree"
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
(cd "$stage" && zip -q -9 -r -k "$zip" APPINFO BIN DOC SOURCE)
rm -rf "$stage"
