# The two commands of the README: `make test` and `make run`.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all setup configure build test test-headless test-sanitize test-tsan run shots bench fuzz clean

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
test-tsan: setup
	cmake -S . -B $(BUILD)-tsan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_TSAN=ON -DVELMORA_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD)-tsan -j $(JOBS)
	cd $(BUILD)-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) --timeout 600 -L tsan

run: build
	@if [ -x $(BUILD)/bin/velmora ]; then $(BUILD)/bin/velmora $(ARGS); else $(BUILD)/bin/velmora-cli --help; fi

# Pictures of the dialogs and the positioning view, for a person to look at; not part of `make test`.
SHOT_DIR ?= $(BUILD)/shots
shots: build
	@mkdir -p $(SHOT_DIR)
	VELMORA_SHOT_DIR=$(abspath $(SHOT_DIR)) QT_QPA_PLATFORM=offscreen $(BUILD)/bin/velmora_shots
	@echo "pictures in $(SHOT_DIR)"

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_counters_tabular=true; done

fuzz: setup
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	  -DVELMORA_BUILD_FUZZ=ON -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=OFF \
	  -DVELMORA_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	@for f in $(BUILD)-fuzz/bin/fuzz_*; do [ -x "$$f" ] && "$$f" -max_total_time=60 -print_final_stats=1 || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD)-headless $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz
