#!/usr/bin/env bash
# Rebuilds the committed sound-effect clips (assets/audio/sfx/<name>.m4a) from synthesised
# tones, so the bundle carries no recorded sound of unknown origin. Each clip is one formula of
# time t in seconds (ffmpeg's aevalsrc), optionally filtered, then faded at both ends so it
# never starts or stops with a click, and written as mono AAC in an MP4 container.
# Needs ffmpeg (installed by scripts/setup.sh). The output is bit-exact for one ffmpeg version.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/audio/sfx
mkdir -p "$out"

PI=3.14159265
# A tone of frequency f (Hz) that dies away at rate k.
ping() { echo "sin(2*$PI*$1*t)*exp(-$2*t)"; }
# A noise sample in -1..1 (the seed makes the clip repeatable).
NOISE="(2*random(0)-1)"

# name | seconds | formula | extra filter (or "-")
clips=(
  "click|0.06|0.7*$(ping 2200 120)|-"
  "tick|0.09|0.7*$(ping 1500 70)|-"
  "tock|0.09|0.7*$(ping 950 70)|-"
  "wheel_tick|0.05|0.6*$(ping 2800 160)+0.3*$NOISE*exp(-400*t)|-"
  "correct|0.45|0.6*(lt(t,0.13)*sin(2*$PI*660*t)+gte(t,0.13)*sin(2*$PI*990*t))*exp(-4*mod(t,0.13+0.19*gte(t,0.13)))|-"
  "wrong|0.5|0.35*sgn(sin(2*$PI*(190*t-60*t*t)))*exp(-3*t)|lowpass=f=1400"
  "win|0.9|0.55*sin(2*$PI*t*(523*lt(t,0.15)+659*between(t,0.15,0.3)+784*between(t,0.3,0.45)+1047*gte(t,0.45)))*exp(-2.5*mod(t,0.15)*lt(t,0.45)-2.5*(t-0.45)*gte(t,0.45))|-"
  "celebrate|1.2|0.4*sin(2*$PI*t*(784+262*floor(mod(t*12,4))))*exp(-1.6*t)+0.18*$NOISE*exp(-12*mod(t,0.1))*exp(-1.5*t)|-"
  "star|0.6|0.4*(sin(2*$PI*1319*t)+sin(2*$PI*1760*t)*lt(mod(t,0.08),0.04))*exp(-5*t)|-"
  "magic|0.8|0.45*sin(2*$PI*(500*t+900*t*t))*(0.6+0.4*sin(2*$PI*18*t))*exp(-1.5*t)|-"
  "whoosh|0.45|0.9*$NOISE*sin($PI*t/0.45)^2|lowpass=f=1800,highpass=f=250"
  "alarm|1.2|0.5*sin(2*$PI*(880*lt(mod(t,0.3),0.15)+660*gte(mod(t,0.3),0.15))*t)|-"
  "balloons|0.18|0.55*$NOISE*exp(-45*t)+0.3*$(ping 420 40)|highpass=f=300"
  "cards|0.12|0.8*$NOISE*exp(-70*t)|bandpass=f=3200:width_type=o:w=1.5,volume=5dB"
  "clap|1.3|0.8*$NOISE*exp(-55*mod(t,0.11+0.03*sin(7*floor(t/0.11))))*(1-t/1.4)|bandpass=f=1600:width_type=o:w=2,volume=7dB"
  "drumroll|1.5|0.7*$NOISE*(0.35+0.65*t/1.5)*(0.55+0.45*sin(2*$PI*28*t))|lowpass=f=900,volume=6dB"
  "gavel|0.55|(0.8*$(ping 170 22)+0.4*$NOISE*exp(-90*t))*lt(t,0.27)+(0.8*sin(2*$PI*170*(t-0.27))*exp(-22*(t-0.27))+0.4*$NOISE*exp(-90*(t-0.27)))*gte(t,0.27)|lowpass=f=2500"
  "like|0.25|0.6*sin(2*$PI*(600*t+1500*t*t))*exp(-12*t)|-"
  "whistle|0.8|0.45*sin(2*$PI*2100*t+4*sin(2*$PI*28*t))*min(1,t*20)|-"
)

for entry in "${clips[@]}"; do
  IFS='|' read -r name seconds formula extra <<<"$entry"
  filters="afade=t=in:d=0.004,afade=t=out:st=$(awk -v s="$seconds" 'BEGIN { printf "%.3f", s - 0.03 }'):d=0.03"
  if [ "$extra" != "-" ]; then filters="$extra,$filters"; fi
  ffmpeg -loglevel error -y -f lavfi -i "aevalsrc=exprs='$formula':s=44100:d=$seconds" \
    -af "$filters" -ac 1 -c:a aac -b:a 64k -map_metadata -1 -fflags +bitexact -flags:a +bitexact \
    "$out/$name.m4a"
done
echo "Wrote ${#clips[@]} clips to $out"
