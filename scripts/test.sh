#!/usr/bin/env bash
# Builds Quarvane with its tests and runs every test twice: once as built for
# users, once built with AddressSanitizer and UndefinedBehaviorSanitizer, where
# any report (memory error, leak, undefined behaviour) fails the test that
# made it. A third pass builds the libFuzzer targets with clang as the README
# says (build-fuzz/) and replays each seed corpus under fuzz/corpus/ through
# its target; a failed build or a report on any seed fails it.
#   QUARVANE_PASSES="plain"      runs the first pass only,
#   QUARVANE_PASSES="sanitized"  the second only,
#   QUARVANE_PASSES="fuzz"       the third only; passes may be combined
#                                (default: "plain sanitized fuzz").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="$(nproc)"
passes="${QUARVANE_PASSES:-plain sanitized fuzz}"
failed=()

if [[ " $passes " == *" plain "* ]]; then
  echo "== plain build and tests (build/) =="
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build
  QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs" || failed+=(plain)
fi

if [[ " $passes " == *" sanitized "* ]]; then
  echo "== build and tests under AddressSanitizer + UndefinedBehaviorSanitizer (build-san/) =="
  # -O1 keeps the run quick and the reports exact; line tables are enough for
  # the reports' stacks. No benchmarks here.
  san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DQUARVANE_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_SANITIZE=-O1 -g1 $san" \
    "-DCMAKE_EXE_LINKER_FLAGS_SANITIZE=$san" >/dev/null
  cmake --build build-san
  # A report ends the test program with a failure; ctest then prints the
  # program's output, which holds the report and its stack.
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
  if ! QT_QPA_PLATFORM=offscreen ctest --test-dir build-san --output-on-failure -j "$jobs"; then
    echo "Sanitized pass failed. Each failed test and the first sanitizer report in its output" \
         "(none: it failed one of its own checks; the whole output is above):" >&2
    awk '/^[0-9]+\/[0-9]+ Testing: / { nom = $3; premier[nom] = "" }
         nom != "" && premier[nom] == "" && /ERROR: (Address|Leak)Sanitizer|runtime error:/ { premier[nom] = $0 }
         END { for (n in premier) print n "\t" premier[n] }' \
      build-san/Testing/Temporary/LastTest.log > build-san/rapports.txt || true
    while IFS=: read -r _ nom; do
      echo "  $nom: $(awk -F'\t' -v n="$nom" '$1 == n { print $2 }' build-san/rapports.txt)" >&2
    done < build-san/Testing/Temporary/LastTestsFailed.log
    failed+=(sanitized)
  fi
fi

if [[ " $passes " == *" fuzz "* ]]; then
  echo "== libFuzzer targets built with clang, each seed corpus replayed (build-fuzz/) =="
  # The README's fuzzing build: the whole core and the fuzz targets, no Qt; it
  # is also the check that clang compiles the core.
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUARVANE_FUZZ=ON >/dev/null
  if ! cmake --build build-fuzz; then
    failed+=(fuzz)
  else
    # fuzz/corpus/<name>/ holds the seeds of build-fuzz/fuzz/fuzz_<name>. Each
    # seed is run once as a single input: a sanitizer report, a crash, a
    # timeout or the memory limit ends the target with a failure. Scratch
    # files and the input that failed (crash-*, leak-*...) go under build-fuzz/.
    mkdir -p build-fuzz/tmp
    rejeu_ok=1
    for dossier in fuzz/corpus/*/; do
      cible="$(basename "$dossier")"
      graines=("$dossier"*)
      if ! TMPDIR="$PWD/build-fuzz/tmp" \
           ASAN_OPTIONS="halt_on_error=1:detect_leaks=1" \
           UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1" \
           build-fuzz/fuzz/fuzz_"$cible" -rss_limit_mb=4096 -timeout=60 -artifact_prefix=build-fuzz/ \
             "${graines[@]}" \
           > "build-fuzz/rejeu-$cible.log" 2>&1; then
        cat "build-fuzz/rejeu-$cible.log" >&2
        echo "fuzz_$cible failed on its seed corpus (its output is above)" >&2
        rejeu_ok=0
      else
        echo "fuzz_$cible: ${#graines[@]} seeds replayed"
      fi
    done
    [ "$rejeu_ok" = 1 ] || failed+=(fuzz)
  fi
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]} pass(es)" >&2
  exit 1
fi
echo "All tests passed: $passes"
