# Two commands set up a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE ?= OFF
JOBS ?= $(shell nproc)
# More configure options for the build tree (.ci/run gives its sanitizer tree line tables only).
CMAKE_ARGS ?=
SUDO := $(shell [ "$$(id -u)" = "0" ] || echo sudo)
# Each stage says how long it took (tools/stage); .ci/run gathers the lines into a summary.
STAGE := $(CURDIR)/tools/stage

.PHONY: all deps configure build run test bench fuzz fuzz-build clean format format-check

all: build

# Install only what is missing, so a second run costs nothing.
deps:
	@missing=""; \
	for p in $$(grep -v '^\s*#' debian-packages.txt); do \
	  case $$p in npm) command -v npm >/dev/null 2>&1 && continue;; esac; \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	$(STAGE) configure cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCORVINA_SANITIZE=$(SANITIZE) \
	  $(CMAKE_ARGS)

build: configure
	$(STAGE) build cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/corvina

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen $(STAGE) tests ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVINA_SANITIZE=OFF -DCORVINA_BENCH=ON \
	  -DCORVINA_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target corvina_benches
	status=0; for b in build-bench/bin/bench_*; do $$b || status=1; done; exit $$status

# The importers' fuzzers: a tree of their own (clang, ASan+UBSan, -O1) holding only the importers
# and the fuzz entries. Each fuzzer starts from its format's seed corpus and the inputs that once
# crashed it (tests/fuzz/crashes/<format>), runs FUZZ_TIME seconds, FUZZ_JOBS at a time, and fails
# on any crash, hang (an input running over 10 s), leak, memory blow-up or sanitizer report. The
# failing input is kept in build-fuzz/artifacts/<format>/; copied into tests/fuzz/crashes/<format>/
# it becomes a regular test.
FUZZ_DIR ?= build-fuzz
FUZZ_TIME ?= 30
FUZZ_JOBS ?= 2
FUZZERS ?= fdx mmx corvinaes pdf characters participants
fuzzer_fdx := fuzz_final_draft_import
fuzzer_mmx := fuzz_screenwriter_import
fuzzer_corvinaes := fuzz_script_exchange_read
fuzzer_pdf := fuzz_pdf_import
fuzzer_characters := fuzz_character_list_read
fuzzer_participants := fuzz_participant_list_read
FUZZ_ENV := UBSAN_OPTIONS=print_stacktrace=1 QT_LOGGING_RULES="corvina=false"

fuzz: fuzz-build
	@$(STAGE) fuzz-runs $(MAKE) --no-print-directory -j $(FUZZ_JOBS) $(addprefix fuzz-run-,$(FUZZERS))

fuzz-build: deps
	$(STAGE) fuzz-configure cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVINA_SANITIZE=ON -DCORVINA_FUZZ=ON
	$(STAGE) fuzz-build cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_seeds $(foreach f,$(FUZZERS),$(fuzzer_$(f)))

fuzz-run-%:
	@rm -rf $(FUZZ_DIR)/corpus/$* $(FUZZ_DIR)/artifacts/$* && mkdir -p $(FUZZ_DIR)/corpus/$* $(FUZZ_DIR)/artifacts/$*
	@$(FUZZ_DIR)/bin/fuzz_seeds $* $(FUZZ_DIR)/corpus/$*
	@echo "fuzzing $* ($(fuzzer_$*)) for $(FUZZ_TIME) s"
	@if $(FUZZ_ENV) timeout -k 10 $$(( $(FUZZ_TIME) + 300 )) $(FUZZ_DIR)/bin/$(fuzzer_$*) \
	    -max_total_time=$(FUZZ_TIME) -timeout=10 -rss_limit_mb=2048 -artifact_prefix=$(FUZZ_DIR)/artifacts/$*/ \
	    $(FUZZ_DIR)/corpus/$* tests/fuzz/crashes/$* >$(FUZZ_DIR)/fuzz-$*.log 2>&1; then \
	  echo "fuzzing $*: $$(grep -h '^Done' $(FUZZ_DIR)/fuzz-$*.log)"; \
	else \
	  tail -n 80 $(FUZZ_DIR)/fuzz-$*.log; \
	  echo "fuzzing $* FAILED; the input is in $(FUZZ_DIR)/artifacts/$*/ (log: $(FUZZ_DIR)/fuzz-$*.log)"; \
	  exit 1; \
	fi

# Every tracked C++ file as .clang-format lays it out: `make format` rewrites them, `make format-check`
# names each file that differs and fails.
FORMAT_FILES = git ls-files -z -- '*.cpp' '*.h'

format:
	$(FORMAT_FILES) | xargs -0 clang-format -i

format-check: deps
	@out=$$($(FORMAT_FILES) | xargs -0 clang-format --dry-run --Werror 2>&1); status=$$?; \
	files=$$(printf '%s\n' "$$out" | grep -o '^[^ :]*\.\(cpp\|h\):' | sort -u); \
	if [ -n "$$files" ]; then printf '%s\n' "$$files" | sed 's/:$$/ differs from .clang-format/'; \
	  echo "make format lays them out"; exit 1; fi; \
	if [ $$status -ne 0 ]; then printf '%s\n' "$$out"; exit 1; fi; \
	echo "format-check: every file follows .clang-format"

clean:
	rm -rf $(BUILD_DIR)
