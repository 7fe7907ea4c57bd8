# The two commands of the README: `make run` plays the game, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps configure clean sanitize bench contact-sheet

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

# The tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DDD_SANITIZE=ON -DDD_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"

bench: build
	for b in $(BUILD)/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

contact-sheet: build
	cmake --build $(BUILD) --target contact-sheet

clean:
	rm -rf build build-asan
