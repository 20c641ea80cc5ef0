# Everything a new machine needs: `make run` to start Sorvel, `make test` to run every test.
JOBS ?= $(shell nproc)
SILENT := build/silent
VOICED := build/voiced
BENCH := build/bench

.PHONY: all deps build build-voiced run run-voiced test check-format bench dist deb clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(SILENT) -DSORVEL_VOICED=OFF
	cmake --build $(SILENT) -j$(JOBS)

build-voiced: deps
	cmake -S . -B $(VOICED) -DSORVEL_VOICED=ON
	cmake --build $(VOICED) -j$(JOBS)

# Starts the program from its program folder, as an installed copy runs.
run: build
	cd $(SILENT)/Sorvel && ./Sorvel

run-voiced: build-voiced
	cd $(VOICED)/Sorvel && ./Sorvel

check-format: deps
	scripts/check-format

# Both editions, every test, headless; the sources must follow .clang-format.
test: check-format build build-voiced
	scripts/run-tests $(SILENT)
	scripts/test-deb $(SILENT)
	scripts/run-tests $(VOICED)

bench: deps
	cmake -S . -B $(BENCH) -DSORVEL_VOICED=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH) -j$(JOBS)
	scripts/run-benchmarks $(BENCH)

# The folder Pelinst installs from (copy it to a USB stick, run its Pelinst).
dist: build
	scripts/make-dist $(SILENT) build/dist

# build/deb/sorvel_<version>_amd64.deb
deb: build
	cd $(SILENT) && cpack -G DEB

clean:
	rm -rf build
