# Two commands set up a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE ?= OFF
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = "0" ] || echo sudo)

.PHONY: all deps configure build run test bench fuzz clean format

all: build

# Install only what is missing, so a second run costs nothing.
deps:
	@missing=""; \
	for p in $$(grep -v '^\s*#' debian-packages.txt); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCORVINA_SANITIZE=$(SANITIZE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/corvina

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVINA_SANITIZE=OFF -DCORVINA_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bin/bench_*; do $$b; done

# The PDF import's fuzzer: a clang build with the sanitizers, one minute over the seed corpus and
# the saved crash inputs.
fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DCORVINA_SANITIZE=ON -DCORVINA_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzz_seeds fuzz_pdf_import
	rm -rf build-fuzz/corpus/pdf build-fuzz/artifacts && mkdir -p build-fuzz/corpus/pdf build-fuzz/artifacts
	build-fuzz/bin/fuzz_seeds pdf build-fuzz/corpus/pdf
	ASAN_OPTIONS=detect_leaks=0 build-fuzz/bin/fuzz_pdf_import -max_total_time=60 -timeout=10 \
	  -rss_limit_mb=4096 -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus/pdf tests/fuzz/crashes/pdf

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
