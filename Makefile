# Entry points. `make play` and `make test` install what is missing, configure, build and run.
JOBS ?= $(shell nproc)
PRESET ?= release
BUILD := build/$(PRESET)
TEST_PRESET ?= debug
TEST_BUILD := build/$(TEST_PRESET)

.PHONY: setup build play test bench clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/dropshaft $(ARGS)

test: setup
	@cmake --preset $(TEST_PRESET) >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS)
	@for b in build/release/bench/bench_*; do $$b; done

clean:
	rm -rf build
