# Entry points. `make play` and `make test` install what is missing, configure, build and run.
JOBS ?= $(shell nproc)
PRESET ?= release
BUILD := build/$(PRESET)
TEST_PRESET ?= debug
TEST_BUILD := build/$(TEST_PRESET)

.PHONY: setup build play test bench fuzz clean install uninstall deb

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
	@bash scripts/web-test.sh $(TEST_BUILD)

# The browser version in build/web (its assets come from build/release), and a server for
# it: `make serve HOST=0.0.0.0` to play from a phone on the same network.
HOST ?= 127.0.0.1
PORT ?= 8000
.PHONY: web serve web-test
web: setup
	@JOBS=$(JOBS) bash scripts/web-build.sh

serve: web
	@/usr/bin/python3 scripts/web-serve.py --host $(HOST) --port $(PORT)

web-test: setup
	@cmake --preset $(TEST_PRESET) >/dev/null
	@bash scripts/web-test.sh $(TEST_BUILD)

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS)
	@for b in build/release/bench/bench_*; do SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $$b || exit 1; done

# The performance record (docs/PERFORMANCE.md): the measurement-only packages, the release
# build with the window, then every figure on one core.
.PHONY: perf
perf: setup
	@bash scripts/perf-setup.sh
	@cmake --preset release >/dev/null
	@cmake --build build/release -j $(JOBS)
	@bash scripts/perf.sh build/release

# Every fuzz target for FUZZ_SECONDS each, seeded from fuzz/corpus/; what they find new is
# kept in build/fuzz-targets/corpus/, a crashing input in build/fuzz-targets/NAME-crash-*.
FUZZ_SECONDS ?= 60
FUZZ_BUILD := build/fuzz-targets
# name:corpus:longest input
FUZZ_TARGETS := save_reader:save:70000 save_game:game:4096 scene_loader:scene:131072 settings:settings:65536

fuzz: setup
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DDROPSHAFT_DEVICE=OFF -DDROPSHAFT_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(foreach t,$(FUZZ_TARGETS),fuzz_$(firstword $(subst :, ,$(t))))
	@for t in $(FUZZ_TARGETS); do \
	  name=$${t%%:*}; rest=$${t#*:}; corpus=$${rest%%:*}; len=$${rest#*:}; \
	  dict=; [ -f fuzz/$$corpus.dict ] && dict=-dict=fuzz/$$corpus.dict; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$corpus; \
	  echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  if ! $(FUZZ_BUILD)/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -max_len=$$len -print_final_stats=1 $$dict \
	      -artifact_prefix=$(FUZZ_BUILD)/$$name- $(FUZZ_BUILD)/corpus/$$corpus fuzz/corpus/$$corpus \
	      >$(FUZZ_BUILD)/$$name.log 2>&1; then \
	    tail -n 30 $(FUZZ_BUILD)/$$name.log; echo "fuzz_$$name failed: see $(FUZZ_BUILD)/$$name.log"; exit 1; \
	  fi; \
	  grep -E '^Done' $(FUZZ_BUILD)/$$name.log; \
	done

# Installing: the game, its tools, the assets, the desktop entry, the icon, the software
# centre's entry and the manual pages under $(DESTDIR)$(PREFIX) (games/, bin/, lib/dropshaft/,
# share/). `make uninstall` (with the same PREFIX and DESTDIR) removes the files the last
# install from this build wrote and the folders it created (scripts/install.sh); `make deb`
# packs the same tree as BUILD/dropshaft_VERSION_ARCH.deb (the game, its module and data)
# and BUILD/dropshaft-tools_VERSION_ARCH.deb (the tools); apt install ./that.deb.
PREFIX ?= /usr/local
DESTDIR ?=

install: build
	@DESTDIR="$(DESTDIR)" bash scripts/install.sh install $(BUILD) $(PREFIX)

uninstall:
	@DESTDIR="$(DESTDIR)" bash scripts/install.sh uninstall $(BUILD) $(PREFIX)

deb: build
	@cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/dropshaft_*.deb $(BUILD)/dropshaft-tools_*.deb

clean:
	rm -rf build
