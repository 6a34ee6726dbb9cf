# The commands of the README: `make test`, `make run`, `make install` and `make package`.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all setup configure build test test-headless test-sanitize tsan-build test-tsan test-tsan-all run shots shots-ja install package bench fuzz clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

configure: $(BUILD)/CMakeCache.txt

build: setup configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The headless layers alone: a widget that slipped into the core or the CLI stops this build.
test-headless: setup
	cmake -S . -B $(BUILD)-headless -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD)-headless -j $(JOBS)
	cd $(BUILD)-headless && ctest --output-on-failure -j $(JOBS) --timeout 300

# Address and undefined-behaviour sanitizers over the whole test suite.
test-sanitize: setup
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

# Thread sanitizer over the tests that share the link and the monitor data between threads.
TSAN_RUN = TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp"

tsan-build: setup
	cmake -S . -B $(BUILD)-tsan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_TSAN=ON -DVELMORA_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD)-tsan -j $(JOBS)

test-tsan: tsan-build
	cd $(BUILD)-tsan && $(TSAN_RUN) ctest --output-on-failure -j $(JOBS) --timeout 600 -L tsan

# The same over the whole suite; Qt's own libraries are not instrumented, and what the sanitizer
# cannot see inside them is named in tests/tsan.supp.
test-tsan-all: tsan-build
	cd $(BUILD)-tsan && $(TSAN_RUN) ctest --output-on-failure -j $(JOBS) --timeout 900

run: build
	@if [ -x $(BUILD)/bin/velmora ]; then $(BUILD)/bin/velmora $(ARGS); else $(BUILD)/bin/velmora-cli --help; fi

# Pictures of the dialogs and the positioning view, for a person to look at; not part of `make test`.
SHOT_DIR ?= $(BUILD)/shots
SHOT_DISPLAY ?= :57
shots: build
	@mkdir -p $(SHOT_DIR)
	VELMORA_SHOT_DIR=$(abspath $(SHOT_DIR)) QT_QPA_PLATFORM=offscreen $(BUILD)/bin/velmora_shots
	@echo "pictures in $(SHOT_DIR)"

# The same in Japanese, on a virtual display with a window manager (Xvfb, openbox), at scale 1 and 2.
shots-ja: build
	@bash scripts/shots-tour.sh $(BUILD) $(abspath $(SHOT_DIR))-ja $(SHOT_DISPLAY)

# Installs the build under PREFIX (inside DESTDIR when given); the tree runs wherever it is moved.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of a release build for /usr, in $(BUILD)-package/.
package: setup
	cmake -S . -B $(BUILD)-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD)-package -j $(JOBS)
	cd $(BUILD)-package && cpack -G DEB
	@ls $(BUILD)-package/velmora_*.deb

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_counters_tabular=true; done

# Each target for 60 s, from its seeds in fuzz/corpus/<name>; what it finds is kept in the build
# folder (copy an input worth keeping, a crash above all, into fuzz/corpus/ to make it a test).
fuzz: setup
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	  -DVELMORA_BUILD_FUZZ=ON -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=OFF \
	  -DVELMORA_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	@for f in $(BUILD)-fuzz/bin/fuzz_*; do \
	  [ -x "$$f" ] || continue; name=$${f##*/fuzz_}; mkdir -p $(BUILD)-fuzz/corpus/$$name; \
	  "$$f" -max_total_time=60 -print_final_stats=1 $(BUILD)-fuzz/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(BUILD)-headless $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz $(BUILD)-package
