# One entry point for building, running and testing. Every target first installs what is missing.
SHELL := bash
.SHELLFLAGS := -eu -o pipefail -c
.DEFAULT_GOAL := build

# A real exam document to compile into the archive; empty: the bundled sample data.
EXAM_DATA ?=
JOBS ?= $(shell nproc)

LINUX := build/linux
WINDOWS := build/windows-x86
STAGE := build/stage
DATA := build/data
ARCHIVE := build/archive.zip
FUZZ := build/fuzz
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60
export WINEDEBUG := -all
# No Mono or Gecko installer prompts when Wine makes a new prefix.
export WINEDLLOVERRIDES := mscoree,mshtml=

.PHONY: deps build windows run test archive web data check-format check-scripts test-unit test-native test-e2e test-fuzz fuzz fuzz-build bench screenshots check-reproducible clean

deps:
	@scripts/install-deps

$(LINUX)/build.ninja:
	cmake --preset linux >/dev/null

$(WINDOWS)/build.ninja:
	cmake --preset windows-x86 >/dev/null

$(FUZZ)/build.ninja:
	cmake -S portable/fuzz -B $(FUZZ) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null

# The exam data document: the real one when EXAM_DATA names it, else the generated sample.
data: deps
	@mkdir -p $(DATA)
ifeq ($(EXAM_DATA),)
	npx tsx tools/sample-data/generate.ts $(DATA)/sample.json
	npx tsx tools/exam-data/compile.ts $(DATA)/sample.json $(DATA)/data.gz
else
	npx tsx tools/exam-data/compile.ts "$(EXAM_DATA)" $(DATA)/data.gz
endif

web: deps
	npm run build -w app --silent

# The archive's content as served: the shell, the built page, the data, the font.
archive: data web $(LINUX)/build.ninja
	cmake --build $(LINUX) --target zip-pack
	rm -rf $(STAGE) && mkdir -p $(STAGE)/assets/assets
	cp -r web/. $(STAGE)/
	cp -r app/dist/. $(STAGE)/
	cp $(DATA)/data.gz $(STAGE)/assets/assets/data.gz
	cp "node_modules/vazirmatn/fonts/variable/Vazirmatn[wght].ttf" $(STAGE)/assets/assets/Vazirmatn.ttf
	cp node_modules/vazirmatn/OFL.txt $(STAGE)/assets/assets/OFL.txt
	$(LINUX)/tools/archive-packer/zip-pack $(STAGE) $(ARCHIVE).new
	@# Keep the old file when nothing changed, so the launcher is not relinked.
	if cmp -s $(ARCHIVE).new $(ARCHIVE); then rm $(ARCHIVE).new; else mv $(ARCHIVE).new $(ARCHIVE); fi

build: archive
	cmake --build $(LINUX) -j $(JOBS)

windows: archive $(WINDOWS)/build.ninja
	cmake --build $(WINDOWS) -j $(JOBS)

run: build
	$(LINUX)/zarvel-rotbeh

check-format: deps
	clang-format --dry-run --Werror $$(git ls-files -co --exclude-standard '*.cpp' '*.h' | grep -v node_modules)
	npx prettier --check . --log-level warn
	npm run typecheck -w app --silent
	npx tsc --noEmit -p tools
	npx tsc --noEmit -p e2e

# The built scripts call no built-in that the oldest supported browsers lack.
check-scripts: web
	npx tsx app/checkBuiltIns.ts app/dist

test-native: build windows
	ctest --preset linux -j $(JOBS)
	WINEPREFIX=$(abspath build/wine-unit) ctest --preset windows-x86

test-unit: deps
	npx vitest run

# The abuse suite holds 2,000 connections at once: raise the open-file limit as far as allowed.
test-e2e: build windows
	ulimit -Sn "$$(ulimit -Hn)"; npx vitest run --config e2e/vitest.config.ts

# The launcher's parsers under libFuzzer with address and undefined-behaviour checks.
fuzz-build: deps $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS)

# Every target over its seed corpus once: the inputs that ever found a fault stay fixed.
test-fuzz: fuzz-build
	portable/fuzz/run regress

# Every target for FUZZ_SECONDS, side by side on the machine's cores; fails on a finding.
fuzz: fuzz-build
	portable/fuzz/run fuzz $(FUZZ_SECONDS)

test: check-format check-scripts test-native test-unit test-e2e test-fuzz

bench: build
	bench/run

# The README's pictures of the home page and the report card, taken from the built page.
screenshots: build
	npx tsx tools/screenshots/take.ts docs
	npx tsx tools/screenshots/accessibility.ts docs/accessibility

# Two builds of the committed tree in fresh copies at different paths give the same bytes.
# Not part of `make test`: it takes two whole builds.
check-reproducible: deps
	JOBS=$(JOBS) scripts/check-reproducible

clean:
	rm -rf build app/dist
