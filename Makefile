BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: run test build configure deps clean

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

clean:
	rm -rf $(BUILD)
