# The two commands of the README: `make run` plays the game, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1

.PHONY: run test build deps configure clean sanitize sanitize-build bench contact-sheet fuzz fuzz-build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/doughdynasty $(ARGS)

# Tests draw offscreen and play into SDL's silent drivers, display or not.
test: build
	cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS) --timeout 600

# The tests once more under AddressSanitizer and UndefinedBehaviorSanitizer (sanitize-build
# only builds them).
SANITIZE = BUILD=build-asan CMAKE_FLAGS="-DDD_SANITIZE=ON -DDD_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"
sanitize:
	$(MAKE) test $(SANITIZE)

sanitize-build:
	$(MAKE) build $(SANITIZE)

# Every fuzz target for FUZZ_SECONDS each, built with clang's libFuzzer under AddressSanitizer
# and UndefinedBehaviorSanitizer (FUZZ_PARALLEL of them at once).
# (fuzz-build only builds them).
fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DDD_FUZZ=ON -DDD_BUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)

bench: build
	for b in $(BUILD)/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

contact-sheet: build
	cmake --build $(BUILD) --target contact-sheet

clean:
	rm -rf build build-asan $(FUZZ_BUILD)
