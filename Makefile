BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

.PHONY: run window test build configure clean fuzz install package bench bench-configure speed-guard style

# Each target installs the packages it needs (scripts/install-deps names them)
# the first time it is used.

# The display is checked first, so that a machine without one learns it at
# once rather than after installing and building; the window builds without
# the tests.
run:
	@scripts/check-display
	@scripts/install-deps run
	@$(MAKE) --no-print-directory window
	$(BUILD)/bin/moltara

window:
	@scripts/install-deps build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMOLTARA_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target moltara

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

configure:
	@scripts/install-deps test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMOLTARA_TESTS=ON $(CMAKE_FLAGS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The package is built with Debian's hardening flags, as a distribution builds it.
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get

package:
	@scripts/install-deps package
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DMOLTARA_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)"
	cmake --build build-package -j$(JOBS)
	cd build-package && cpack
	@ls build-package/moltara_*.deb

fuzz:
	@scripts/install-deps fuzz
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DMOLTARA_FUZZ=ON
	cmake --build build-fuzz -j$(JOBS)
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

# Every benchmark against the floor measured beside it, then one table of the
# medians; see BENCHMARKS.md. The window's benchmarks run offscreen.
BENCHES = bench_core bench_cli bench_window bench_startup bench_pages

bench: bench-configure
	cmake --build build-bench -j$(JOBS)
	@for b in $(BENCHES); do \
	  { QT_QPA_PLATFORM=offscreen build-bench/bench/$$b; echo $$? > build-bench/$$b.status; } \
	    | tee build-bench/$$b.txt; \
	  [ "$$(cat build-bench/$$b.status)" = 0 ] || exit 1; \
	done
	@echo
	@echo "| Benchmark | Subject | Floor | Ratio | Goal | |"
	@echo "|---|---|---|---|---|---|"
	@for b in $(BENCHES); do grep '^| ' build-bench/$$b.txt; done

bench-configure:
	@scripts/install-deps bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMOLTARA_BENCH=ON -DMOLTARA_TESTS=OFF -DMOLTARA_WINDOW=ON

# A short run of the core check's and moltara-check's rows that fails when
# either ratio is worse than twice its goal, so a slowdown cannot land unseen.
speed-guard: bench-configure
	cmake --build build-bench -j$(JOBS) --target bench_core bench_cli
	scripts/speed-guard build-bench

# Formatting of every C++ file and clang-tidy over the production folders;
# scripts/check-style format or tidy runs one of the two.
style:
	@scripts/install-deps style
	JOBS=$(JOBS) scripts/check-style all

clean:
	rm -rf $(BUILD)
