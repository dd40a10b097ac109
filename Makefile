# make deps | build | test | sanitize | demo | bench | fuzz-<name> | fuzz-smoke | tsan | windows | windows-check | windows-compare | windows-test
PRESET ?= release
BUILD := build/$(PRESET)
FUZZ_SECONDS ?= 60
# One input running longer than this many seconds is a finding, not a hang. Sanitizers
# slow the converter about fifteenfold: the largest corpus document takes 13 s there.
FUZZ_TIMEOUT ?= 60

DEB_PACKAGES := zlib1g-dev libdeflate-dev libzip-dev libpugixml-dev rapidjson-dev libicu-dev libpcre2-dev \
  libfreetype-dev libharfbuzz-dev libpng-dev libjpeg62-turbo-dev libturbojpeg0-dev libgif-dev \
  libtiff-dev libwebp-dev libheif-dev libopenjp2-7-dev libstb-dev liblcms2-dev \
  libcairo2-dev libssl-dev libtbb-dev pkg-config hyphen-en-us hyphen-de fonts-dejavu \
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea fonts-cantarell qpdf poppler-utils \
  python3 cmake ninja-build ccache g++ libgtest-dev libgmock-dev libbenchmark-dev
# The fuzz targets are built with clang and libFuzzer.
FUZZ_PACKAGES := clang libclang-rt-14-dev

.PHONY: deps fuzz-deps fuzz-smoke build test sanitize demo bench tsan clean

# Sanitized code stops on its first finding; the suppressions name third-party
# headers and libraries only (see the files).
SANITIZER_ENV := UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$(CURDIR)/tests/ubsan.supp \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp

# install-missing(PACKAGES): apt-get the Debian packages not installed yet,
# waiting up to ten minutes for another install to let go of Debian's lock.
define install-missing
	@missing=$$(for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  apt-get -o DPkg::Lock::Timeout=600 update && DEBIAN_FRONTEND=noninteractive \
	    apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install-missing,$(DEB_PACKAGES))

fuzz-deps: deps
	$(call install-missing,$(FUZZ_PACKAGES))

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

# The corpus and acceptance cases live beside the clone, in ../shared; tests
# that need them skip when it is absent, and the run says so first.
define say-shared
	@shared=$$(sed -n 's/^MARLUNE_SHARED_DIR:PATH=//p' $(1)/CMakeCache.txt); \
	[ -d "$$shared/corpus" ] || echo "note: $$shared is absent: the corpus and acceptance cases skip"
endef

test: build
	$(call say-shared,$(BUILD))
	ctest --preset $(PRESET)

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer (the dev preset,
# built with clang so that the same tree holds the fuzz targets).
sanitize: fuzz-deps
	cmake --preset dev
	cmake --build --preset dev
	$(call say-shared,build/dev)
	$(SANITIZER_ENV) ctest --preset dev

# The demo builds only what it runs: the library and its command-line front end.
demo: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target marlune marlune-pdf
	@mkdir -p out
	@$(BUILD)/tools/marlune-pdf examples/fatura.docx examples/fatura.json out/fatura.pdf; status=$$?; \
	  if [ $$status -eq 0 ]; then echo "PDF: $(CURDIR)/out/fatura.pdf"; else echo "no PDF was written"; fi; \
	  exit $$status

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b"; done

tsan: PRESET = tsan
tsan: build
	TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp" ctest --test-dir build/tsan --output-on-failure -R 'Concurren'

# Every fuzz target of the sanitizer tree, run briefly on its seeds (what CI runs);
# longer runs (fuzz-<name>) use the optimised fuzz preset.
fuzz-smoke: fuzz-deps
	cmake --preset dev
	cmake --build --preset dev
	fuzz/smoke.sh build/dev

fuzz-%: fuzz-deps
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzz-$*
	@mkdir -p build/fuzz/corpus-$* build/fuzz/seeds-$*
	@if [ -x fuzz/seeds-$*.sh ]; then fuzz/seeds-$*.sh build/fuzz/seeds-$*; fi
	$(SANITIZER_ENV) build/fuzz/fuzz/fuzz-$* -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) \
	  build/fuzz/corpus-$* build/fuzz/seeds-$* $(wildcard fuzz/seeds/$*)

clean:
	rm -rf build out

# 32-bit Windows DLL: cross-built with mingw-w64 (build/windows-i686), tested
# under Wine. The third-party libraries are built once into a cache outside
# the tree (tools/windows/build-deps.sh); JOBS sets the parallel jobs.
JOBS ?= 6
.PHONY: windows-deps windows windows-check windows-compare windows-test

windows-deps:
	tools/windows/install-packages.sh
	JOBS=$(JOBS) tools/windows/build-deps.sh
	@prefix=$$(tools/windows/build-deps.sh --prefix) && mkdir -p build && \
	  ln -sfn "$$prefix" build/windows-deps && echo "libraries: $$prefix"

windows: windows-deps
	cmake --preset windows-i686
	cmake --build --preset windows-i686 -j $(JOBS)

# windows-check runs the DLL's tests under Wine, windows-compare its PDFs
# against the Linux library's, byte for byte; windows-test both.
windows-check: windows
	$(call say-shared,build/windows-i686)
	ctest --preset windows-i686 -j $(JOBS)
	tests/windows/skipped-cases.sh build/windows-i686

windows-compare: windows build
	tests/windows/compare-with-linux.sh build/release build/windows-i686 $(wildcard ../shared/acceptance)

windows-test: windows-check windows-compare
