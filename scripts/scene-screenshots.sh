#!/bin/sh
# Pictures for a review of the scene: every screen of the scene's part of the screen table, as
# `--open` opens it and with its samples, and the play field in its main states (just started,
# full, collected by swipes, left for a bottom-bar panel, with the Menu popup over it).
#
#   scripts/scene-screenshots.sh [OUT_DIR]     (default: build/screenshots/scene-review)
#
# Builds the game first when it is missing. Each picture is a headless run on a fresh documents
# folder with the same clock and seed, so two runs give the same pictures.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
OUT=${1:-$BUILD/screenshots/scene-review}
GAME=$BUILD/doughdynasty
[ -x "$GAME" ] || make -C "$ROOT" build
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The scene's screens by name, each with the samples worth a look.
SCREENS="customalertbakery prestigeanimation prestigeanimation:987,654,321,012 boostscreen boostscreen:boosted
boostscreenold customalertdailygift customalertdailygift:item timewarpanimation timewarpanimation:987654321
customalertovens customalertovens:987654321 customalertovenstap customalertovenstap:quick customalertovenspanel
ovensscreen ovensscreen:rich ovensscreen:4 ovensscreen:10"

# Every name the scene's table part knows must be here.
for name in $(grep -oE '(plain|withText|sided)\("[a-z]+"|name = "[a-z]+"' "$ROOT/src/screentable_scene.cpp" |
              sed -E 's/.*"([a-z]+)"/\1/'); do
    case " $(echo $SCREENS | tr '\n' ' ') " in
        *" $name "* | *" $name:"*) ;;
        *) echo "scene-screenshots.sh: $name is not in the list of screens" >&2; exit 1 ;;
    esac
done

n=0
shot() {  # shot FILE SECONDS [options...]
    file=$1; seconds=$2; shift 2
    n=$((n + 1))
    docs=$WORK/docs$n
    mkdir -p "$docs"
    "$GAME" --headless --documents "$docs" --clock 1798372800 --seed 1 \
        --set serverDomain=http://127.0.0.1:9 --set serverTimeDomain=http://127.0.0.1:9 \
        --seconds "$seconds" --screenshot "$OUT/$file" "$@" >"$WORK/log$n" 2>&1 ||
        { echo "failed: $file" >&2; cat "$WORK/log$n" >&2; exit 1; }
    echo "$OUT/$file"
}

for screen in $SCREENS; do
    shot "screen_$(echo "$screen" | tr ':,' '__').png" 2 --open "$screen"
done

# The field.
shot field_started.png 1
shot field_full.png 30
cat >"$WORK/swipes.txt" <<'EOF'
wait 20000
swipe 10 150 310 150 400
swipe 310 220 10 220 400
swipe 10 290 310 290 400
swipe 310 360 10 360 400
wait 100
EOF
shot field_swiped.png 0 --script "$WORK/swipes.txt"
shot field_structures_panel.png 2 --open buildingupgradesscreen
shot field_menu.png 2 --open mainmenuscreen
