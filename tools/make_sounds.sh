#!/usr/bin/env bash
# Synthesises the game's sound clips with sox into assets/Sounds/ (OGG).
#   BG.ogg                   in-game music loop, 120 BPM, A minor, 24 s
#   BG2.ogg                  menu music loop, 96 BPM, C major, 20 s
#   Btn.ogg                  GUI click
#   HelicopterLoopSound.ogg  rotor loop, 2 s
# Loops are rendered twice and the second pass is kept, so reverb tails and filter
# states wrap around the loop point and it joins without a seam.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/assets/Sounds"
RATE=48000  # synthesis rate (pluck needs 44.1k+); every note slot is whole samples at it
OUTRATE=32000
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# -R: fixed random seed, so the same script gives the same files.
SOX=(sox -q -D -R)
# The null input carries the rate, so lengths in samples ("3000s") count at RATE.
# GENCH=n gives n generator channels, for voices that remix several waveforms to one.
gen() { "${SOX[@]}" -r "$RATE" -c "${GENCH:-1}" -n -b 16 "$@"; }

# note VOICE SEMITONES(rel. A440) SAMPLES -> prints the path of a cached note file
note() {
  local voice=$1 semi=$2 len=$3
  local f="$WORK/n_${voice}_${semi}_${len}.wav"
  if [[ ! -f $f ]]; then
    local rel=$((len * 3 / 4))
    case $voice in
      pluck) gen "$f" synth "${len}s" pluck "%$semi" fade q 5s "${len}s" "${rel}s" vol 0.3 ;;
      bell)  GENCH=2 gen "$f" synth "${len}s" sine "%$semi" sine "%$((semi + 12))" remix 1v0.7,2v0.2 \
                 fade l 20s "${len}s" "$((len - 40))s" vol 0.5 ;;
      bass)  gen "$f" synth "${len}s" sawtooth "%$semi" gain -8 lowpass 420 lowpass 420 \
                 fade q 40s "${len}s" "$((len / 3))s" ;;
      sub)   gen "$f" synth "${len}s" sine "%$semi" fade h 400s "${len}s" "$((len / 2))s" vol 0.8 ;;
      lead)  gen "$f" synth "${len}s" square "%$semi" gain -14 lowpass 1800 tremolo 5 20 \
                 fade h 200s "${len}s" "$((len / 2))s" ;;
      pad)   GENCH=2 gen "$f" synth "${len}s" triangle "%$semi" triangle "%$semi.1" remix 1v0.5,2v0.5 \
                 gain -14 lowpass 1500 fade h "$((len / 6))s" "${len}s" "$((len / 3))s" ;;
      kick)  gen "$f" synth "${len}s" sine 150/42 fade q 10s "${len}s" "$((len - 10))s" vol 1.0 ;;
      snare) GENCH=2 gen "$f" synth "${len}s" noise sine 190 remix 1v0.8,2v0.4 gain -8 highpass 900 lowpass 7000 \
                 fade l 5s "${len}s" "$((len - 5))s" ;;
      hat)   gen "$f" synth "${len}s" noise gain -10 highpass 7000 fade l 2s "$((len / 3))s" "$((len / 3 - 2))s" \
                 pad 0 "$((len - len / 3))s" vol 0.25 ;;
      shaker) gen "$f" synth "${len}s" noise gain -18 highpass 5000 lowpass 10000 \
                 fade q "$((len / 3))s" "$((len / 2))s" "$((len / 6))s" pad 0 "$((len - len / 2))s" ;;
      *) echo "unknown voice $voice" >&2; exit 1 ;;
    esac
  fi
  echo "$f"
}

rest() {
  local f="$WORK/rest_$1.wav"
  [[ -f $f ]] || gen "$f" trim 0 "${1}s"
  echo "$f"
}

# track OUT SLOT TOKEN...   TOKEN: "-" a rest of one slot, "voice:semi" one slot,
# "voice:semi:n" a note held for n slots.
track() {
  local out=$1 slot=$2; shift 2
  local files=() tok voice semi n
  for tok in "$@"; do
    if [[ $tok == - ]]; then files+=("$(rest "$slot")"); continue; fi
    IFS=: read -r voice semi n <<<"$tok"
    files+=("$(note "$voice" "$semi" $((slot * ${n:-1})))")
  done
  "${SOX[@]}" "${files[@]}" "$out"
}

# chord OUT VOICE SAMPLES SEMI... : the notes sounding together
chord() {
  local out=$1 voice=$2 len=$3; shift 3
  local args=() s
  for s in "$@"; do args+=(-v 0.6 "$(note "$voice" "$s" "$len")"); done
  "${SOX[@]}" -m "${args[@]}" "$out"
}

# mix OUT FILE... : sums at a fixed 0.6 each, not the 1/N scaling sox -m does by default,
# so a layer keeps its level whatever else plays; the final gain -n sets the loudness.
mix() {
  local out=$1; shift
  local args=() f
  for f in "$@"; do args+=(-v 0.6 "$f"); done
  "${SOX[@]}" -m "${args[@]}" "$out"
}

# finish NAME LOOPFILE REVERB : wrap the loop, add room, level it, encode
finish() {
  local name=$1 loop=$2 reverb=$3
  local len olen
  len=$(soxi -s "$loop")
  olen=$((len * OUTRATE / RATE))
  if ((olen * RATE != len * OUTRATE)); then echo "$name: loop is not whole samples at $OUTRATE Hz" >&2; exit 1; fi
  # -V1: sox cannot foresee the length after "gain -n" and warns about the exact trim.
  "${SOX[@]}" -V1 "$loop" "$loop" "$WORK/twice.wav" gain -n -8 reverb "$reverb" 50 80 rate "$OUTRATE" \
    trim "${olen}s" "${olen}s" gain -n -1.5
  "${SOX[@]}" "$WORK/twice.wav" -C 2 "$OUT/$name.ogg"
}

# Repeats a token list N times (one line of tokens per bar is easier to read than a long one).
rep() { local n=$1; shift; for ((i = 0; i < n; i++)); do echo "$@"; done; }

# ---------------------------------------------------------------- BG: 120 BPM, A minor
make_bg() {
  local S=6000   # a sixteenth at 120 BPM
  local E=$((S * 2)) B=$((S * 16))
  # Am - F - C - G, voiced close around middle C
  local -a CH=("-12 -9 -5" "-16 -12 -9" "-14 -9 -5" "-14 -10 -7")
  local -a ROOT=(-36 -40 -33 -38)
  local -a ARP=("3 7 12 15 12 7 3 7  3 7 12 15 19 15 12 7"
                "-1 3 8 12 8 3 -1 3  -1 3 8 12 15 12 8 3"
                "3 7 10 15 10 7 3 7  3 7 10 15 19 15 10 7"
                "2 5 10 14 10 5 2 5  2 5 10 14 17 14 10 5")
  local -a LEAD=("lead:7:4 lead:5:2 lead:3:2 lead:7:8"
                 "lead:8:4 lead:7:4 lead:3:4 lead:0:4"
                 "lead:10:4 lead:7:2 lead:3:2 lead:7:8"
                 "lead:5:4 lead:2:4 lead:5:4 lead:10:4")
  local bars=12 b c r
  local pad=() bass=() drums=() arp=() lead=()
  for ((b = 0; b < bars; b++)); do
    c=$((b % 4)); r=${ROOT[$c]}
    chord "$WORK/bg_pad$b.wav" pad "$B" ${CH[$c]}
    pad+=("$WORK/bg_pad$b.wav")
    track "$WORK/bg_bass$b.wav" "$E" "bass:$r" "bass:$r" "bass:$((r + 12))" "bass:$r" \
      - "bass:$r" "bass:$((r + 12))" "bass:$((r + 7))"
    bass+=("$WORK/bg_bass$b.wav")
    track "$WORK/bg_k$b.wav" "$S" kick:0 - - - - - - - kick:0 - kick:0 - - - - -
    if ((b == bars - 1)); then  # a fill leads back to the top
      track "$WORK/bg_s$b.wav" "$S" - - - - snare:0 - - - - - - - snare:0 snare:0 snare:0 snare:0
    else
      track "$WORK/bg_s$b.wav" "$S" - - - - snare:0 - - - - - - - snare:0 - - -
    fi
    track "$WORK/bg_h$b.wav" "$S" $(rep 8 hat:0 -)
    mix "$WORK/bg_d$b.wav" "$WORK/bg_k$b.wav" "$WORK/bg_s$b.wav" "$WORK/bg_h$b.wav"
    drums+=("$WORK/bg_d$b.wav")
    if ((b >= 4)); then
      local toks=() s
      for s in ${ARP[$c]}; do toks+=("pluck:$s"); done
      track "$WORK/bg_arp$b.wav" "$S" "${toks[@]}"
    else
      track "$WORK/bg_arp$b.wav" "$S" $(rep 16 -)
    fi
    arp+=("$WORK/bg_arp$b.wav")
    if ((b >= 8)); then track "$WORK/bg_lead$b.wav" "$S" ${LEAD[$c]}; else track "$WORK/bg_lead$b.wav" "$S" $(rep 16 -); fi
    lead+=("$WORK/bg_lead$b.wav")
  done
  local t
  for t in pad bass drums arp lead; do
    local -n list=$t
    "${SOX[@]}" "${list[@]}" "$WORK/bg_$t.wav"
  done
  mix "$WORK/bg_loop.wav" "$WORK/bg_pad.wav" "$WORK/bg_bass.wav" "$WORK/bg_drums.wav" "$WORK/bg_arp.wav" "$WORK/bg_lead.wav"
  finish BG "$WORK/bg_loop.wav" 25
}

# ---------------------------------------------------------------- BG2: 96 BPM, C major
make_bg2() {
  local S=7500   # a sixteenth at 96 BPM
  local E=$((S * 2)) B=$((S * 16))
  # Cmaj7 - Am7 - Fmaj7 - Gsus4/G
  local -a CH=("-9 -5 -2 2" "-12 -9 -5 -2" "-16 -12 -9 -5" "-14 -9 -7 -2")
  local -a ROOT=(-33 -36 -40 -38)
  local -a BELL=("3 7 10 14 10 7" "0 3 7 10 7 3" "-4 0 3 7 3 0" "-2 3 5 10 5 2")
  local bars=8 b c r
  local pad=() bass=() perc=() bell=()
  for ((b = 0; b < bars; b++)); do
    c=$((b % 4)); r=${ROOT[$c]}
    chord "$WORK/b2_pad$b.wav" pad "$B" ${CH[$c]}
    pad+=("$WORK/b2_pad$b.wav")
    track "$WORK/b2_bass$b.wav" "$E" "sub:$r:3" "sub:$((r + 12))" "sub:$r:2" "sub:$((r + 7)):2"
    bass+=("$WORK/b2_bass$b.wav")
    track "$WORK/b2_k$b.wav" "$S" kick:0 - - - - - - - kick:0 - - - - - kick:0 -
    track "$WORK/b2_sh$b.wav" "$S" $(rep 8 - shaker:0)
    mix "$WORK/b2_p$b.wav" "$WORK/b2_sh$b.wav" "$WORK/b2_k$b.wav"
    "${SOX[@]}" "$WORK/b2_p$b.wav" "$WORK/b2_pv$b.wav" vol 0.5
    perc+=("$WORK/b2_pv$b.wav")
    if ((b >= 4)); then
      local toks=() s
      for s in ${BELL[$c]}; do toks+=("bell:$((s + 12))"); done
      toks+=("bell:$(( ${BELL[$c]%% *} + 24 )):2")
      track "$WORK/b2_bell$b.wav" "$E" "${toks[@]}"
    else
      track "$WORK/b2_bell$b.wav" "$E" - - - - - - "bell:$(( ${BELL[$c]%% *} + 12 )):2"
    fi
    bell+=("$WORK/b2_bell$b.wav")
  done
  local t
  for t in pad bass perc bell; do
    local -n list=$t
    "${SOX[@]}" "${list[@]}" "$WORK/b2_$t.wav"
  done
  mix "$WORK/b2_loop.wav" "$WORK/b2_pad.wav" "$WORK/b2_bass.wav" "$WORK/b2_perc.wav" "$WORK/b2_bell.wav"
  finish BG2 "$WORK/b2_loop.wav" 60
}

# ---------------------------------------------------------------- Btn: a short click
make_btn() {
  GENCH=2 gen "$WORK/btn.wav" synth 0.045 sine 2600/900 sine 5200 remix 1v0.8,2v0.15 \
    fade q 0.001 0.045 0.04 gain -n -3
  "${SOX[@]}" "$WORK/btn.wav" -r "$OUTRATE" -C 3 "$OUT/Btn.ogg"
}

# ---------------------------------------------------------------- rotor loop
# Two blades at 150 rpm pass 5 times a second: 10 thumps in the 2 s loop. Each thump is a
# burst of low filtered noise and a 60 Hz whump with a fast attack and a quick decay, over a
# steady low rumble, a turbine whine and airy hiss. Rendered 4 s long and the middle 2 s
# kept, on whole cycles, so filters have settled and the loop is seamless.
make_rotor() {
  local P=9600   # one blade pass at 48 kHz
  GENCH=2 gen "$WORK/thump.wav" synth "${P}s" brownnoise sine 60 remix 1v0.9,2v0.6 lowpass 380 \
    fade l 120s 6000s 5880s pad 0 "$((P - 6000))s" gain -n -2
  local pass=()
  for ((i = 0; i < 20; i++)); do pass+=("$WORK/thump.wav"); done
  "${SOX[@]}" "${pass[@]}" "$WORK/thumps.wav"
  gen "$WORK/rumble.wav" synth 4 brownnoise lowpass 220 gain -n -14
  GENCH=3 gen "$WORK/whine.wav" synth 4 sine 1650 sine 2475 sine 3300 remix 1v0.6,2v0.3,3v0.15 tremolo 10 15 gain -n -22
  gen "$WORK/hiss.wav" synth 4 pinknoise highpass 1500 lowpass 6000 gain -n -27
  mix "$WORK/rotor4.wav" "$WORK/thumps.wav" "$WORK/rumble.wav" "$WORK/whine.wav" "$WORK/hiss.wav"
  "${SOX[@]}" "$WORK/rotor4.wav" "$WORK/rotor.wav" rate "$OUTRATE" trim 1 2 gain -n -1.5
  "${SOX[@]}" "$WORK/rotor.wav" -C 3 "$OUT/HelicopterLoopSound.ogg"
}

make_bg
make_bg2
make_btn
make_rotor
for f in BG BG2 Btn HelicopterLoopSound; do
  printf '%-24s %8s bytes  %s s\n' "$f.ogg" "$(stat -c %s "$OUT/$f.ogg")" "$(soxi -D "$OUT/$f.ogg")"
done
