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

# Debian packages, by names that Debian 12 and Debian 13 both have (no
# compiler or library version in them). What building, packaging and running
# the program needs: the compiler and libraries, the tools that make the demo
# game (haxe, sox) and content (espeak-ng, lame) and the translations, the
# fonts it shows, the Qt and C library messages in the user's language, the
# Wayland platform, and what cpack reads binaries with (file, dpkg-dev).
BUILD_PACKAGES := cmake ninja-build g++ pkg-config \
	qt6-base-dev libgl-dev libjpeg62-turbo-dev libsdl2-mixer-dev libmpg123-dev libsndfile1-dev libsoxr-dev libsonic-dev libaubio-dev libfontconfig-dev libharfbuzz-dev libxcb1-dev \
	qt6-declarative-dev qt6-webengine-dev qt6-webchannel-dev liblzma-dev zlib1g-dev haxe sox lame espeak-ng \
	fonts-arphic-uming fonts-wqy-microhei fonts-dejavu-core qt6-l10n-tools qt6-tools-dev qt6-translations-l10n libc-l10n qt6-wayland \
	file dpkg-dev

# What only the suite (and the benchmarks, fuzzing and sanitizer runs) uses:
# displays, window managers, input methods and what drives and reads them,
# the makers of test clips, pictures and locales, clang for the fuzz targets,
# the package's validators.
TEST_PACKAGES := libx11-dev libxfixes-dev \
	xvfb xauth xdotool x11-xserver-utils imagemagick colord-data libimage-exiftool-perl exiftran x11-utils openbox kwin-x11 fcitx5 fcitx5-pinyin fcitx5-frontend-qt6 dbus-x11 sway grim wtype jq at-spi2-core python3-pyatspi orca bindfs ffmpeg clang libclang-rt-dev \
	lintian desktop-file-utils appstream procps locales \
	pulseaudio-utils $(SOUND_SERVER)

# The test targets install both lists and build the suite with the program;
# `make build WITH_TESTS=ON` does the same without running it.
WITH_TESTS ?= OFF
test sanitize sanitize-thread bench fuzz test-debian13 test-arm64: WITH_TESTS = ON
DEB_PACKAGES = $(BUILD_PACKAGES) $(if $(filter ON,$(WITH_TESTS)),$(TEST_PACKAGES))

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

# Configured again whenever CMAKE_FLAGS differ from the last configuration,
# or the suite is wanted and was left out. A build made with its suite keeps
# it (the machine has the test kit).
configure: npm
	@testing=$(WITH_TESTS); \
	grep -qx 'BUILD_TESTING:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null && testing=ON; \
	if [ ! -f $(BUILD_DIR)/build.ninja ] || [ "$$(cat $(BUILD_DIR)/.cmake_flags 2>/dev/null)" != "$(CMAKE_FLAGS) tests=$$testing" ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$$testing $(CMAKE_FLAGS) && \
	  echo "$(CMAKE_FLAGS) tests=$$testing" > $(BUILD_DIR)/.cmake_flags; \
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
