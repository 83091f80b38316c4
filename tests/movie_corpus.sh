#!/bin/bash
# The movie check over a corpus of real movies, for a report of what it
# refuses and why: Ruffle's test movies (tests/tests/swfs of a checkout of
# Ruffle's repository) are the corpus it was measured on. Every movie
# Ruffle's suite plays should pass; a refusal is listed with its reason.
# Usage: tests/movie_corpus.sh BUILD_DIR CORPUS_DIR
set -euo pipefail
build=$1
corpus=$2
cmake --build "$build" --target check_movies >/dev/null
"$build/tests/check_movies" "$corpus"
