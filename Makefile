# The two commands of the README, and the rest of the daily loop.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench contact-sheet clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./vostrik

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cd $(BUILD) && ./bench/vostrik_bench

contact-sheet: build
	@cmake --build $(BUILD) --target contact-sheet
	@echo "$(BUILD)/contact-sheet.png"

clean:
	rm -rf $(BUILD)
