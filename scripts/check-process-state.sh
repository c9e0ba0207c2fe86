#!/usr/bin/env bash
# Fails when a process-wide value of the game is missing from ResetProcessState
# (game/scenes/ProcessState.cpp), which puts them back as a new process has them: every Singleton<T>
# of the game, and every static data member of its classes that is not const. Globals' own are reset
# by Globals::ResetToDefaults, which ResetProcessState calls; a value reset through a function of its
# class is named in a comment beside the call.
set -euo pipefail
cd "$(dirname "$0")/.."

reset=game/scenes/ProcessState.cpp
globals=game/data/Globals.cpp
missing=()

unquit=$(tr '\n' ' ' <"$reset" | grep -oE 'Unquit<[^>]*>\(\)' || true)
while IFS= read -r name; do
    grep -qw "$name" <<<"$unquit" || missing+=("Singleton<$name>")
done < <(grep -rhoE 'Cloneable<[A-Za-z_]+, Singleton<[A-Za-z_]+>>' game --include='*.h' | sed -E 's/.*Singleton<([A-Za-z_]+)>>/\1/' | sort -u)

while IFS=: read -r file line; do
    [[ $file == game/run/Singleton.h ]] && continue  # its flag is reset per T above; the rest is its own
    name=$(sed -E 's/^[^=;{]*[[:space:]&*]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*(=|;|\{).*/\1/' <<<"$line")
    if [[ $file == game/data/Globals.h ]]; then
        awk '/::ResetToDefaults\(\)/,/^}/' "$globals" | grep -qw "$name" && continue
    fi
    grep -qw "$name" "$reset" || missing+=("$file: $name")
done < <(grep -rnE '^[[:space:]]+static[[:space:]]+inline[[:space:]]' game --include='*.h' |
         grep -vE 'static[[:space:]]+inline[[:space:]]+(constexpr|const)[[:space:]]' |
         sed -E 's/^([^:]+):[0-9]+:/\1:/')

if [ ${#missing[@]} -gt 0 ]; then
    printf 'check-process-state: not put back by ResetProcessState:\n'
    printf '  %s\n' "${missing[@]}"
    exit 1
fi
