BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

.PHONY: run test build configure deps clean fuzz install package

run: build
	@if [ -x $(BUILD)/shell/moltara ]; then ./$(BUILD)/shell/moltara; \
	else echo "Built. The window is not there yet: run 'make test' for the checks."; fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

deps:
	@scripts/install-deps

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: deps
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DMOLTARA_TESTS=OFF
	cmake --build build-package -j$(JOBS)
	cd build-package && cpack
	@ls build-package/moltara_*.deb

fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DMOLTARA_FUZZ=ON
	cmake --build build-fuzz -j$(JOBS)
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
