# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Makes the database on the first run, then starts the program.
run: build
	@[ -f $(BUILD)/bin/data/washbay.wbd ] || $(BUILD)/bin/washbay-setup $(BUILD)/bin
	@$(BUILD)/bin/washbay

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bin/washbay-bench

clean:
	rm -rf $(BUILD)
