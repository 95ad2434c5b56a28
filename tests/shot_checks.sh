# What the end-to-end scripts read from their screenshots in $work, sourced by each of them.
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
# Mean brightness (0..1) of a region of a screenshot.
mean() { convert "$work/$1.png" -crop "$2" -colorspace Gray -format '%[fx:mean]' info:; }
pixel() { convert "$work/$1.png" -format "%[hex:p{$2}]" info: | cut -c1-6; }
# The share of a region's pixels that are pure white: the text, drawn over the tints.
white() { convert "$work/$1.png" -crop "$2" -fill black +opaque white -format '%[fx:mean]' info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# A fingerprint of the survival time at the arena's top right: its white digits alone, since the
# stars behind them move on in a pause too.
timer() { convert "$work/$1.png" -crop 120x20+1160+0 -fill black +opaque white -format '%#' info:; }
