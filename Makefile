# make deps | build | test | demo | bench | fuzz-<name> | tsan | windows | windows-test
PRESET ?= release
BUILD := build/$(PRESET)

DEB_PACKAGES := zlib1g-dev libzip-dev libpugixml-dev rapidjson-dev libicu-dev libpcre2-dev \
  libfreetype-dev libharfbuzz-dev libpng-dev libjpeg62-turbo-dev libturbojpeg0-dev libgif-dev \
  libtiff-dev libwebp-dev libheif-dev libopenjp2-7-dev libjxr-dev libstb-dev liblcms2-dev \
  libcairo2-dev libssl-dev libtbb-dev pkg-config hyphen-en-us hyphen-de fonts-dejavu \
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea qpdf poppler-utils \
  python3 cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev

.PHONY: deps build test demo bench tsan clean

deps:
	@missing=$$(for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

demo: build
	@mkdir -p out
	@$(BUILD)/tools/marlune-pdf examples/fatura.docx examples/fatura.json out/fatura.pdf; status=$$?; \
	  if [ $$status -eq 0 ]; then echo "PDF: $(CURDIR)/out/fatura.pdf"; else echo "no PDF was written"; fi; \
	  exit $$status

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b"; done

tsan: PRESET = tsan
tsan: build
	TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp" ctest --test-dir build/tsan --output-on-failure -R 'Concurren'

fuzz-%: deps
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzz-$*
	@mkdir -p build/fuzz/corpus-$*
	build/fuzz/fuzz/fuzz-$* -max_total_time=60 build/fuzz/corpus-$* fuzz/seeds/$*

clean:
	rm -rf build out

# 32-bit Windows DLL: cross-built with mingw-w64 (build/windows-i686), tested
# under Wine. The third-party libraries are built once into a cache outside
# the tree (tools/windows/build-deps.sh); JOBS sets the parallel jobs.
JOBS ?= 6
.PHONY: windows-deps windows windows-test

windows-deps:
	tools/windows/install-packages.sh
	@prefix=$$(JOBS=$(JOBS) tools/windows/build-deps.sh | tail -1) && mkdir -p build && \
	  ln -sfn "$$prefix" build/windows-deps && echo "libraries: $$prefix"

windows: windows-deps
	cmake --preset windows-i686
	cmake --build --preset windows-i686 -j $(JOBS)

windows-test: windows build
	ctest --preset windows-i686 -j $(JOBS)
	tests/windows/compare-with-linux.sh build/release build/windows-i686
