# make run                  installs what building and running need, builds and starts the app
# make test                 also installs the test tools, builds everything and runs all tests
# make install PREFIX=DIR   installs the app under DIR (default /usr/local)
PRESET ?= debug
PREFIX ?= /usr/local
DEPS ?= --test

.PHONY: deps configure build run install test sanitize bench clean

deps:
	@scripts/install-deps $(DEPS)

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run install: PRESET = release
run install: DEPS =
run: configure
	@cmake --build --preset $(PRESET) --target PetTranslator
	./build/release/PetTranslator.app/PetTranslator

install: configure
	@cmake --build --preset $(PRESET) --target PetTranslator
	cmake --install build/$(PRESET) --prefix $(PREFIX)

test: build
	ctest --preset $(PRESET)

sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

# Every benchmark, best of three attempts each; fails when one misses its goals in all three.
bench: PRESET = release
bench: build
	@scripts/run-benchmarks build/release 3

clean:
	rm -rf build
