# make run   installs what is missing, builds and starts the app
# make test  installs what is missing, builds everything and runs all tests
PRESET ?= debug

.PHONY: deps configure build run test sanitize bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: PRESET = release
run: configure
	@cmake --build --preset $(PRESET) --target PetTranslator
	./build/release/PetTranslator.app/PetTranslator

test: build
	ctest --preset $(PRESET)

sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

# Every benchmark once; fails when one misses its goals.
bench: PRESET = release
bench: build
	@scripts/run-benchmarks build/release 1

clean:
	rm -rf build
