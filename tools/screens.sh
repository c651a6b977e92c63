#!/usr/bin/env bash
# Renders every screen and dialogue the game has so far to 1080 x 1920 PNGs, for review, by
# playing input scripts against the release game headless in a fresh data folder.
# Usage: tools/screens.sh OUT [GAME]   (GAME defaults to build/release/app/inkparlour)
#        SIZE=1080x2400 tools/screens.sh OUT   renders at another screen shape (any WxH): the
#          scripts below are written for 1080 x 1920 and their taps follow the elements that the
#          shape moves to its edges (the main README, "Screens of every shape")
#        INK_LAYOUT_REPORT=FILE tools/screens.sh OUT   also writes each picture's layout findings
#        tools/review-sheet.sh puts every picture at the five shapes on one contact sheet
# A screen added later gets its steps in a script below (or a script of its own). The online
# screens play against the scenario tests' loopback game server, built beside the game
# (tests/scenario_server), with the replies of tests/scenarios/online/leaderboard.replies.json.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:?usage: tools/screens.sh OUT [GAME]}"
GAME="${2:-$ROOT/build/release/app/inkparlour}"
[ -x "$GAME" ] || { echo "screens: no game at $GAME (cmake --preset release && cmake --build --preset release)" >&2; exit 1; }
SERVER="$(dirname "$(dirname "$GAME")")/tests/scenario_server"
[ -x "$SERVER" ] || { echo "screens: no game server at $SERVER (build the tests too)" >&2; exit 1; }
REPLIES="$ROOT/tests/scenarios/online/leaderboard.replies.json"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
SIZE="${SIZE:-1080x1920}"
# SCREENS_WORK names the scratch folder instead of a new temporary one: the data folder's path shows
# in the screenshot toast, so two builds compared picture for picture want the same one.
if [ -n "${SCREENS_WORK:-}" ]; then
  WORK="$SCREENS_WORK"
  rm -rf "$WORK"
  mkdir -p "$WORK"
else
  WORK="$(mktemp -d)"
fi
trap 'rm -rf "$WORK"' EXIT

# Runs one script (from stdin) in a fresh data folder; its `@` stands for the output folder. The
# second argument, when given, says how the simulated ad networks behave (--ads).
play() {
  local name="$1" ads=()
  [ -n "${2:-}" ] && ads=(--ads "$2")
  mkdir -p "$WORK/$name"
  sed "s|@|$OUT|g" > "$WORK/$name.input"
  "$GAME" --headless --size "$SIZE" --clock 2026-01-01T12:00:00Z --data-dir "$WORK/$name" "${ads[@]}" \
    --input "$WORK/$name.input" > "$WORK/$name.log" 2>&1 || { cat "$WORK/$name.log" >&2; exit 1; }
}

# The same, with every web address on a loopback game server that answers with REPLIES.
play_online() {
  local name="$1" ads=()
  [ -n "${2:-}" ] && ads=(--ads "$2")
  mkdir -p "$WORK/$name"
  sed "s|@|$OUT|g" > "$WORK/$name.input"
  "$SERVER" --replies "$REPLIES" -- "$GAME" --headless --size "$SIZE" --clock 2026-01-01T12:00:00Z \
    --data-dir "$WORK/$name" "${ads[@]}" --web-base @WEB@ --input "$WORK/$name.input" > "$WORK/$name.log" 2>&1 ||
    { cat "$WORK/$name.log" >&2; exit 1; }
}

# The title, its dialogues, and the way through a client's job as far as the screens go. No
# interstitial, so that the exit dialogue opens at once; the banner runs along the colouring screen.
play visit interstitial:nofill <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 2
seed pref LoginMode string Guest      # a returning guest: no login overlay
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
seed pref CurrentLevel int 8
seed pref Level0Stars int 3
seed pref Level1Stars int 2
seed pref Level2Stars int 1
at 1.2  screenshot @/01-title.png
at 1.4  tap 980 100                  # settings
at 1.8  screenshot @/02-settings.png
at 2    tap 540 1260                 # close
at 2.4  back                         # the exit dialogue
at 2.8  screenshot @/03-exit.png
at 3    tap 540 1190                 # keep playing
at 3.3  tap 540 840                  # clientele
at 5    screenshot @/04-client-list.png
at 5.2  drag 800 330 200 350 0.3     # the next page
at 6.2  screenshot @/05-client-list-page-2.png
at 6.4  drag 200 330 800 350 0.3
at 7.2  tap 295 570                  # the first client
at 7.8  screenshot @/06-design-request.png
at 8    tap 540 1130                 # OK
at 8.8  screenshot @/07-design-selection.png
at 9    tap 940 250                  # done: the colour request
at 9.8  screenshot @/08-colour-request.png
at 10   tap 540 1130                 # OK
at 10.8 screenshot @/09-colouring.png
at 11   back                         # pause
at 11.4 screenshot @/10-pause.png
at 11.6 quit
SCRIPT

# The design grids hidden behind their tab: the tab's word clear of the banner along the bottom.
play grids <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 2
seed pref LoginMode string Guest      # a returning guest: no login overlay
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
at 0.3  tap 540 840                  # clientele
at 2    tap 295 570                  # the first client
at 2.6  tap 540 1130                 # OK
at 3.4  tap 100 1145                 # HIDE
at 4.2  screenshot @/07b-design-grids-hidden.png
at 4.3  quit
SCRIPT

# A client with a reference colouring: the small bubble stays beside the card.
play reference <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 2
seed pref LoginMode string Guest      # a returning guest: no login overlay
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
seed pref CurrentLevel int 20
seed pref LoadClient string True
at 0.2  drag 800 330 200 350 0.3
at 1    tap 785 570
at 1.4  tap 540 1130
at 1.8  tap 940 250
at 2.4  tap 540 1130
at 3    screenshot @/11-reference-client.png
at 3.2  quit
SCRIPT

# The tutorial from a first start: one picture per lesson, the guiding hand on its control.
play tutorial <<'SCRIPT'
at 0.6  screenshot @/t00-welcome.png
at 0.7  tap 540 1070                 # LET'S GO
at 1.3  screenshot @/t01-modes.png
at 1.4  tap 540 840                  # CLIENTELE
at 2.0  screenshot @/t02-first-client.png
at 2.1  tap 295 570                  # the first client
at 2.7  screenshot @/t03-design-request.png
at 2.8  tap 540 1130                 # OK
at 3.4  screenshot @/t04-category.png
at 3.5  tap 964 1543                 # FLOWERS
at 4.1  screenshot @/t05-design.png
at 4.2  tap 930 1350                 # the rose
at 4.8  screenshot @/t06-placement-done.png
at 4.9  tap 940 250                  # DONE
at 5.5  screenshot @/t07-colour-request.png
at 5.6  tap 540 1130                 # OK
at 6.2  screenshot @/t08-first-family.png
at 6.3  tap 878 565                  # red
at 6.9  screenshot @/t09-first-part.png
at 7.0  tap 474 848                  # part 6
at 7.6  screenshot @/t10-second-family.png
at 7.7  tap 878 955                  # cyan
at 8.3  screenshot @/t11-second-part.png
at 8.4  tap 343 944                  # part 13
at 9.0  screenshot @/t12-third-family.png
at 9.1  tap 878 1215                 # chartreuse
at 9.7  screenshot @/t13-third-part.png
at 9.8  tap 499 897                  # part 19
at 10.4 screenshot @/t14-colouring-done.png
at 10.5 tap 940 250                  # DONE: the preview (with the end-of-tattoo screens)
at 11.1 screenshot @/t15-preview.png
at 11.2 tap 800 1660                 # FINISH: the rating
at 12   screenshot @/t16-rating.png
at 15.4 screenshot @/t17-post-tutorial.png
at 15.5 tap 840 1480                 # NEXT: the scene reloads on the title
at 16.2 screenshot @/t18-title-after-tutorial.png
at 16.3 quit
SCRIPT

# The ads: the consent form of a first start, an interstitial before the exit dialogue, and a
# rewarded video offered for a ticket.
play ads consent=ask <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 2
seed pref LoginMode string Guest      # a returning guest: no login overlay
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
seed pref GameHearts int 4
at 1    screenshot @/12-consent.png
at 1.2  tap 540 1230                 # Consent
at 3    back                         # an interstitial is ready: the notice, then the ad
at 3.5  screenshot @/13-interstitial-notice.png
at 4.5  screenshot @/14-interstitial.png
at 6.2  tap 950 100                  # close
at 6.6  screenshot @/15-exit-after-the-ad.png
at 6.8  tap 540 1190                 # keep playing
at 7.1  tap 540 840                  # clientele
at 9    tap 410 248                  # the hearts button offers a video
at 9.4  screenshot @/16-video-offer.png
at 9.6  tap 725 1165                 # WATCH
at 11   screenshot @/17-rewarded-video.png
at 15   screenshot @/18-rewarded-video-earned.png
at 15.2 tap 950 100                  # close
at 15.8 screenshot @/19-ticket-back.png
at 16   quit
SCRIPT

# A first start online: the login overlay, the leaderboard and the profile line on the title, the
# game-services buttons on the list, other players' colourings of the first design, the save.
play_online online interstitial:nofill <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 2
seed pref TotalStars int 23
at 1.2  screenshot @/20-login.png
at 1.4  tap 540 1230                 # play as guest
at 2    screenshot @/21-leaderboard-loading.png
at 4    screenshot @/22-leaderboard.png
at 4.2  tap 540 840                  # clientele
at 5.8  screenshot @/23-client-list-online.png
at 6    tap 295 570                  # the first client
at 6.6  tap 540 1130                 # OK
at 8    screenshot @/24-other-players.png
at 8.2  tap 940 250                  # done: the colour request
at 8.8  tap 540 1130                 # OK
at 9.4  tap 635 245                  # save
at 9.7  screenshot @/25-save-notification.png
at 10   quit
SCRIPT

# The platform's leaderboard from the title's panel.
play_online board interstitial:nofill <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 2
seed pref LoginMode string Guest      # a returning guest: no login overlay
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
at 2.5  tap 945 1402                 # the podium in the panel's heading
at 3    screenshot @/22b-platform-leaderboard.png
at 3.1  quit
SCRIPT

# The second start shows the rate prompt once.
play rate <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 1
seed pref LoginMode string Guest
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
at 1.2  screenshot @/26-rate-prompt.png
at 1.4  quit
SCRIPT

# The game services' achievements screen, from the title's trophy.
play_online achievements <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 2
seed pref LoginMode string Guest
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
at 1    tap 100 100                  # the trophy
at 1.6  screenshot @/27-achievements.png
at 1.8  quit
SCRIPT

# A data folder where the store cannot be kept (its file's place is taken by a folder): the title
# says so at start.
mkdir -p "$WORK/unusable/prefs.db"
play unusable <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 2
seed pref LoginMode string Guest
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
at 0.6  screenshot @/28-store-unusable.png
at 0.8  quit
SCRIPT

# Out of tickets: the counter at 0 with its countdown, a client's tile refused with the toast, and
# the ticket button's offer when no network has a video to show.
play tickets nofill <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 2
seed pref LoginMode string Guest
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
seed pref GameHearts int 0
seed pref LastRefillTime string -8584343392854775808   # 20 minutes before the start
at 0.3  tap 540 840                  # clientele
at 2    screenshot @/29a-no-tickets.png
at 2.2  tap 295 570                  # the first client: refused
at 2.5  screenshot @/29b-no-tickets-toast.png
at 4.5  tap 410 248                  # the ticket button offers a video
at 4.9  screenshot @/29c-ticket-offer.png
at 5.1  tap 725 1165                 # WATCH: no video is ready
at 5.6  screenshot @/29d-ticket-offer-no-video.png
at 5.8  quit
SCRIPT

# Freestyle with few stars: most categories closed, each long name beside its pill of stars.
play freestyle-closed <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref LoginMode string Guest      # a returning guest: no login overlay
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
seed pref ClientIndicator int 2
seed pref TotalStars int 1
at 0.3  tap 540 1160                 # freestyle
at 2    screenshot @/30b-freestyle-categories-closed.png
at 2.1  quit
SCRIPT

# Freestyle: both category pages (open, closed and never-opened ones), a category's designs with
# locks, the colouring with its sliders moved, the pause and start-over dialogues, and the picture
# the camera keeps (the screenshot mode: the design and the title, no controls).
play freestyle <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref LoginMode string Guest      # a returning guest: no login overlay
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
seed pref ClientIndicator int 2
seed pref TotalStars int 12
seed pref FSCat1 int 1
seed pref "C1 T0" int 1
seed pref "C1 T2" int 1
at 0.3  tap 540 1160                 # freestyle
at 2    screenshot @/30-freestyle-categories.png
at 2.2  tap 870 1810                 # the second page
at 3    screenshot @/31-freestyle-categories-page-2.png
at 3.2  tap 210 1810                 # back to the first
at 4    tap 540 460                  # the first category
at 4.5  screenshot @/32-freestyle-designs.png
at 4.7  tap 290 645                  # its first design
at 5    tap 878 695                  # a colour
at 5.2  tap 1008 1085
at 5.5  tap 405 1050                 # a few parts
at 5.7  tap 330 1150
at 5.9  tap 1008 695
at 6.1  tap 450 1300
at 6.3  tap 300 760
at 6.5  tap 295 1475                 # bigger
at 6.8  tap 585 1475                 # turned a little
at 7.4  screenshot @/33-freestyle-colouring.png
at 7.6  tap 340 420                  # the camera
at 8.6  back                         # pause
at 9    screenshot @/34-freestyle-pause.png
at 9.2  tap 540 1150                 # start over?
at 9.6  screenshot @/35-freestyle-start-over.png
at 9.8  quit
SCRIPT
cp "$(ls "$WORK"/freestyle/inkparlour-*.png | head -n 1)" "$OUT/36-freestyle-screenshot.png"

# A client's whole job (the design selection with a valid and a not-valid placement, the
# colouring, the ink machine's highlight in both of its angles, the zoomed body part, the preview,
# the end dialogue with 3, 1 and 2 stars, the unlock screen). Their taps on the design's parts, and
# where the ink machine's tip goes, are aimed by scenario_maker, which writes these scripts by
# playing them.
MAKER="$(dirname "$(dirname "$GAME")")/tests/scenario_maker"
[ -x "$MAKER" ] || { echo "screens: no scenario_maker at $MAKER (build the tests too)" >&2; exit 1; }
mkdir -p "$WORK/made"
"$MAKER" screens "$WORK/made"
for script in "$WORK"/made/screens_*.input; do
  play "$(basename "$script" .input)" < "$script"
done
# The end dialogue with the game server up: other players' colourings in its panel, and their
# closer look.
{ grep -v -e ' quit' -e ' screenshot ' "$WORK/made/screens_1_stars.input"; cat <<'SCRIPT'
at 11.7 screenshot @/50-end-other-players.png
at 11.8 tap 885 1788                 # VIEW
at 12.3 screenshot @/51-other-players-closer.png
at 12.4 quit
SCRIPT
} | play_online end-online

# The ways into each screen (every intent, the back key, the tutorial's end, a reset of all
# progress): the scenario scripts that check them, with their "#@" lines played as screenshots.
for script in "$ROOT"/tests/scenarios/intent_*.input "$ROOT"/tests/scenarios/settings_reset_progress.input; do
  words="$(sed -n 's/^# ads: *//p' "$script" | head -n 1)"
  sed 's/^#@ //' "$script" | play "$(basename "$script" .input)" "$words"
done

# Undo and redo, and the parts left, on the florist's rose (the taps of the scenario scripts): the
# tool bar with both buttons, after six undos (DONE blocked, redo open), the parts left pulsing, and
# the zoomed view moved to the nearest part left. (The tap on the parts left changes nothing the
# script's checks look at.)
{ grep -v ' quit$' "$ROOT/tests/scenarios/undo_redo.input"; cat <<'SCRIPT'
at 8.45 screenshot @/60-undo-redo.png
at 10.41 screenshot @/61-undone-done-blocked.png
at 10.42 tap 135 270                 # the parts left pulse
at 10.75 screenshot @/62-parts-left-pulse.png
at 17.2 quit
SCRIPT
} | play undo
{ grep -v ' quit$' "$ROOT/tests/scenarios/parts_left.input"; cat <<'SCRIPT'
at 8.4 screenshot @/63-parts-left.png
at 11.4 screenshot @/64-parts-left-zoomed.png
at 12 quit
SCRIPT
} | play partsleft

# The gallery: empty, then with three finished jobs (played one start each, on one data folder),
# a work opened large, its delete question, and a damaged picture's placeholder.
play gallery-empty <<'SCRIPT'
seed pref Tutorial string IsComplete
seed pref ClientIndicator int 2
seed pref LoginMode string Guest
seed pref MyGuestID string 0f8fad5b-d9cb-469f-a165-70867728950e
at 0.5  tap 540 668                  # MY GALLERY
at 1.2  screenshot @/65-gallery-empty.png
at 1.3  quit
SCRIPT
for run in 1-first-job 2-second-job 3-third-job; do
  play gallery nofill < "$ROOT/tests/scenarios/sequences/gallery_three_jobs/$run.input"
done
play gallery nofill <<'SCRIPT'
at 0.5  tap 540 668                  # MY GALLERY
at 1.4  screenshot @/66-gallery.png
at 1.6  tap 195 640                  # the newest work
at 2.4  screenshot @/67-gallery-work.png
at 2.5  tap 770 1730                 # DELETE: asked once more
at 2.9  screenshot @/68-gallery-delete.png
at 3    quit
SCRIPT
printf 'scribbled over' > "$(ls "$WORK"/gallery/gallery/work-*.png | head -n 1)"
play gallery nofill <<'SCRIPT'
at 0.5  tap 540 668                  # MY GALLERY
at 1.4  screenshot @/69-gallery-damaged-picture.png
at 1.5  quit
SCRIPT

# The freestyle colouring's share button and its toast.
{ grep -v ' quit$' "$ROOT/tests/scenarios/freestyle_share.input"; cat <<'SCRIPT'
at 4.3 screenshot @/70-freestyle-share.png
at 6.4 quit
SCRIPT
} | play share

ls "$OUT"/*.png
