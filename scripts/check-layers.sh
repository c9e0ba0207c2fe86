#!/usr/bin/env bash
# Fails when an include points up the layers. Inside engine/ each room may include its own headers and
# those of rooms below it:
#   core < platform, physics < render < assets < audio, ui < runtime
# The backends (engine/platform/headless, engine/platform/sdl, engine/platform/android) implement the
# rooms' interfaces and may include any room but runtime, which composes them. engine/ never includes
# game/ or app/, and nothing outside engine/platform/sdl includes SDL.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A rank=([core]=0 [platform]=1 [physics]=1 [render]=2 [assets]=3 [audio]=4 [ui]=4 [runtime]=5)

room_of() {  # engine/<room>/... -> room in $room; the two backends count as rooms of their own
    case "$1" in
        engine/platform/sdl/*) room="platform/sdl" ;;
        engine/platform/headless/*) room="platform/headless" ;;
        engine/platform/android/*) room="platform/android" ;;
        *) room=${1#engine/}; room=${room%%/*} ;;
    esac
}

bad=()
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.h' '*.cpp')
for f in "${files[@]}"; do
    while IFS= read -r line; do
        [[ $line =~ include[[:space:]]*[\<\"]([^\>\"]+) ]] || continue
        target=${BASH_REMATCH[1]}
        case "$target" in
            SDL*.h | SDL2/*)
                [[ $f == engine/platform/sdl/* ]] || bad+=("$f: $target (SDL only in engine/platform/sdl)")
                continue ;;
            game/* | app/*)
                [[ $f == engine/* ]] && bad+=("$f: $target (the engine knows nothing of the game)")
                continue ;;
            engine/*) ;;
            *) continue ;;
        esac
        [[ $f == engine/* ]] || continue
        room_of "$f"; from=$room
        room_of "$target"; to=$room
        [[ $from == "$to" ]] && continue
        case "$from" in
            platform/*)
                if [[ $to == runtime || $to == platform/* ]]; then bad+=("$f: $target (a backend is composed, it composes nothing)"); fi
                continue ;;
        esac
        if [[ $to == platform/* ]]; then
            bad+=("$f: $target (only the composition reaches a backend)")
            continue
        fi
        if [[ -z ${rank[$from]+x} || -z ${rank[$to]+x} ]]; then
            bad+=("$f: $target (room '$from' or '$to' has no place in the layers: add it here)")
        elif ((rank[$to] >= rank[$from])); then
            bad+=("$f: $target ($from may not include $to)")
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$f" || true)
done

if [ ${#bad[@]} -gt 0 ]; then
    printf 'check-layers: includes that point up or sideways:\n'
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "check-layers: ${#files[@]} files, every include points down"
