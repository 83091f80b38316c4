# Two commands do everything on a fresh Debian 12 or Debian 13 machine:
#   make run    install what is missing, build, start the program on the demo content
#   make test   install what is missing, build, run the whole suite through CTest

BUILD_DIR ?= build
CMAKE_FLAGS ?=

# The sound server test runs its own PulseAudio. A desktop whose sound is
# PipeWire's (pipewire-pulse) does not get it: both packages' user units
# serve the session's sound socket, and each declares the other in conflict.
# The test is then skipped.
SOUND_SERVER := $(if $(shell dpkg-query -W -f='$${db:Status-Abbrev}' pipewire-pulse 2>/dev/null | grep '^ii'),,pulseaudio)

# Debian packages the build, the program and the tests need, by names that
# Debian 12 and Debian 13 both have (no compiler or library version in them).
DEB_PACKAGES := cmake ninja-build g++ pkg-config \
	qt6-base-dev libgl-dev libjpeg62-turbo-dev libsdl2-mixer-dev libmpg123-dev libsndfile1-dev libsoxr-dev libsonic-dev libaubio-dev libfontconfig-dev libharfbuzz-dev libxcb1-dev libx11-dev libxfixes-dev \
	qt6-declarative-dev qt6-webengine-dev qt6-webchannel-dev liblzma-dev zlib1g-dev haxe \
	fonts-arphic-uming fonts-wqy-microhei fonts-dejavu-core \
	xvfb xauth xdotool x11-xserver-utils imagemagick colord-data libimage-exiftool-perl exiftran x11-utils openbox kwin-x11 fcitx5 fcitx5-pinyin fcitx5-frontend-qt6 dbus-x11 sway qt6-wayland grim wtype jq at-spi2-core python3-pyatspi orca bindfs lame sox ffmpeg espeak-ng clang libclang-rt-dev \
	lintian desktop-file-utils appstream file procps qt6-l10n-tools qt6-tools-dev qt6-translations-l10n locales libc-l10n \
	pulseaudio-utils $(SOUND_SERVER)

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps npm configure build run test test-debian13 test-arm64 bench fuzz sanitize sanitize-thread package format clean

deps:
	@missing=""; \
	for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${db:Status-Abbrev}' $$p 2>/dev/null | grep -q '^ii' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing || exit 1; \
	  for p in $$missing; do \
	    dpkg-query -W -f='$${db:Status-Abbrev}' $$p 2>/dev/null | grep -q '^ii' || { echo "$$p is still not installed"; exit 1; }; \
	  done; \
	fi

npm: deps
	@command -v npm >/dev/null || DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends nodejs npm
	@if [ -f package-lock.json ]; then \
	  if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then npm ci --no-audit --no-fund; fi; \
	fi

# Configured again whenever CMAKE_FLAGS differ from the last configuration.
configure: npm
	@if [ ! -f $(BUILD_DIR)/build.ninja ] || [ "$$(cat $(BUILD_DIR)/.cmake_flags 2>/dev/null)" != "$(CMAKE_FLAGS)" ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) && \
	  echo "$(CMAKE_FLAGS)" > $(BUILD_DIR)/.cmake_flags; \
	fi

build: configure
	cmake --build $(BUILD_DIR)

# The program and what it runs on (its game player and runtime, the demo
# content and game), not the tests and benchmarks.
run: configure
	cmake --build $(BUILD_DIR) --target learn3a demo_content demo_game
	cd $(BUILD_DIR)/app && ./learn3a

# All of the suite; the long rough-use run overlaps the rest. `ctest -L unit`
# (or e2e, soak) in $(BUILD_DIR) runs one label.
test: build
	cd $(BUILD_DIR) && ctest -j2 --output-on-failure

# The two commands' build and the unit and end-to-end suites in a fresh
# Debian 13 root made by debootstrap, and this machine's package installed
# and started there (needs root; some twenty minutes).
test-debian13: package
	bash tests/debian13.sh "$$(ls $(BUILD_DIR)/learn3a_*_amd64.deb | head -1)"

# The same on arm64 (Raspberry Pi OS Bookworm, Debian 12 arm64): an emulated
# Debian 12 arm64 root (debootstrap and qemu-user) builds the tree, runs the
# unit and end-to-end suites that suit emulation, and makes, checks and
# installs the arm64 package (needs root; an hour and a half from an empty
# root). The root is kept in ARM64_WORK and reused by the next run.
ARM64_WORK ?= $(BUILD_DIR)/arm64
test-arm64:
	bash tests/arm64.sh $(ARM64_WORK)

bench: build
	@for p in chromium libjpeg-turbo-progs python3 pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-x11; do \
	  dpkg-query -W -f='$${db:Status-Abbrev}' $$p 2>/dev/null | grep -q '^ii' || \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$p; \
	done
	cmake -S . -B $(BUILD_DIR) -DLEARN3A_BENCH=ON
	cmake --build $(BUILD_DIR)
	cmake --build $(BUILD_DIR) --target bench_clips
	$(BUILD_DIR)/bench/bench_clip_latency
	$(BUILD_DIR)/bench/bench_clip_rates
	$(BUILD_DIR)/bench/bench_clip_memory $(BUILD_DIR)/bench/clips
	bash bench/game_start.sh $(BUILD_DIR)
	bash bench/startup.sh $(BUILD_DIR)
	bash bench/first_click_server.sh $(BUILD_DIR)
	$(BUILD_DIR)/bench/bench_speech_rate
	cd $(BUILD_DIR)/app && ../bench/bench_click_to_sound
	cd $(BUILD_DIR)/app && ../bench/bench_page_switch

# Each fuzz target for a million inputs or ten minutes, whichever comes first.
fuzz: build
	tests/fuzz/run_fuzz.sh $(BUILD_DIR)/tests/fuzz-build . $(BUILD_DIR)/tests/fuzz-long 1000000 600

package: build
	cd $(BUILD_DIR) && cpack -G DEB

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
# (Qt WebEngine's own code frees some objects with a mismatched size; that
# check is off, everything else is on.)
sanitize: npm
	@[ -f build-sanitize/build.ninja ] || cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLEARN3A_SANITIZE=ON
	cmake --build build-sanitize
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure

# The clip, voice and practice suites under ThreadSanitizer: the mixer's
# audio thread, the decoding workers, the microphone and the user-interface
# thread share the streams. The suites make their clips with sox and lame
# through QProcess; after its fork ThreadSanitizer would stop at the next
# thread started (die_after_fork).
TSAN_TARGETS := learn3a learn3a_player script_places demo_content demo_game ruffle_runtime test_media test_voice test_screens
TSAN_TESTS := test_media|test_voice|test_screens|e2e_practice|e2e_follow_reading|e2e_clips_and_signals
TSAN_OPTIONS := die_after_fork=0 halt_on_error=1 exitcode=66 suppressions=$(CURDIR)/tests/tsan.supp
sanitize-thread: deps npm
	@[ -f build-tsan/build.ninja ] || cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLEARN3A_SANITIZE_THREAD=ON
	TSAN_OPTIONS="$(TSAN_OPTIONS)" cmake --build build-tsan --target $(TSAN_TARGETS)
	cd build-tsan && TSAN_OPTIONS="$(TSAN_OPTIONS)" ctest --output-on-failure -R '^($(TSAN_TESTS))$$'

# Lays the C++ sources out as .clang-format says.
format:
	@command -v clang-format >/dev/null || DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends clang-format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
