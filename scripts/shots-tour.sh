#!/usr/bin/env bash
# The screenshot tour in Japanese: the pictures of `make shots` taken on a virtual display with a
# window manager, so that frames and captions are in them too, at scale 1 and at scale 2.
# usage: scripts/shots-tour.sh BUILD_DIR OUT_DIR [DISPLAY]   (DISPLAY: a free one, default :57)
set -u
build=${1:?build folder}
out=${2:?folder for the pictures}
display=${3:-:57}

Xvfb "$display" -screen 0 2400x1600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $wm $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1

status=0
for scale in 1 2; do
  mkdir -p "$out/scale$scale"
  DISPLAY=$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale LANG=ja_JP.UTF-8 \
    VELMORA_SHOT_LANGUAGE=ja VELMORA_SHOT_DIR="$out/scale$scale" "$build/bin/velmora_shots" >/dev/null || status=1
done
echo "pictures in $out"
exit $status
