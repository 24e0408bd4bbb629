#!/usr/bin/env python3
"""scripts/check_sandbox_layers on a copy of the sandbox's sources: the copy as it is passes, and
each planted fault (an include or a link up a layer, an area reaching into another's private
header, a cycle between areas, a lower layer naming a class of a higher one) is refused with a line
naming it."""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

repo = pathlib.Path(__file__).resolve().parents[2]
script = repo / "scripts" / "check_sandbox_layers"


def run(root):
    return subprocess.run([sys.executable, str(script), "--root", str(root)],
                          capture_output=True, text=True, check=False)


def add_include(source, header):
    text = source.read_text()
    source.write_text(text.replace("\n#include ", f'\n#include "{header}"\n#include ', 1))


def add_after_namespace(source, text):
    """`text` as the first lines inside the file's namespace."""
    old = source.read_text()
    opening = "namespace tovra::sandbox {\n"
    assert opening in old, source
    source.write_text(old.replace(opening, opening + text, 1))


def add_link(part, library):
    part.write_text(part.read_text() + f"set(TOVRA_SANDBOX_LINKS {library})\n")


class SandboxLayersCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)
        shutil.copytree(repo / "sandbox" / "src", self.root / "sandbox" / "src")
        self.src = self.root / "sandbox" / "src"

    def tearDown(self):
        self.dir.cleanup()

    def test_the_sources_as_they_are_pass(self):
        result = run(self.root)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("upward includes: 0, upward links: 0, upward names: 0", result.stdout)

    def test_a_higher_class_named_in_a_comment_or_text_passes(self):
        add_after_namespace(self.src / "core" / "sandbox_context.h",
                            "// Not a `SandboxOrders`, nor \"SandboxMarket *\".\n")
        result = run(self.root)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_planted_faults_are_refused(self):
        cases = [
            # (what is planted, the line that refuses it)
            ("the core includes the server's header",
             lambda: add_include(self.src / "core" / "sandbox_http.cpp", "sandbox_server.h"),
             "core/sandbox_http.cpp includes server/sandbox_server.h: up from core (core) to "
             "server (server)"),
            ("the document store includes an area's rule",
             lambda: add_include(self.src / "documents" / "sandbox_document_store.cpp",
                                 "sandbox_community_access.h"),
             "up from store and books (documents) to areas (community)"),
            ("an include written with its folder",
             lambda: add_include(self.src / "ledger" / "sandbox_ledger.cpp",
                                 "money/sandbox_money.h"),
             "ledger/sandbox_ledger.cpp includes money/sandbox_money.h: up from store and books"),
            ("the books link an area",
             lambda: add_link(self.src / "ledger" / "sandbox_ledger.cmake",
                              "tovra_sandbox_orders"),
             "ledger links orders: up from store and books to areas"),
            ("an area includes another's private header",
             lambda: add_include(self.src / "savings" / "sandbox_savings_routes.cpp",
                                 "sandbox_market_documents.h"),
             "savings/sandbox_savings_routes.cpp includes market/sandbox_market_documents.h: "
             "not one of market's public headers"),
            ("two areas include each other",
             lambda: add_include(self.src / "market" / "sandbox_market_routes.cpp",
                                 "sandbox_search.h"),
             "cycle: search -> market -> search"),
            ("an area includes one it does not link",
             lambda: add_include(self.src / "quiz" / "sandbox_quiz_routes.cpp",
                                 "sandbox_ledger.h"),
             "quiz/sandbox_quiz_routes.cpp includes ledger/sandbox_ledger.h: quiz does not "
             "link ledger"),
            ("the core forward-declares an area's class",
             lambda: add_after_namespace(self.src / "core" / "sandbox_context.h",
                                         "class SandboxOrders;\n"),
             "core/sandbox_context.h names SandboxOrders, defined in areas: up from core (core)"),
            ("the books hold a pointer to an area's class",
             lambda: add_after_namespace(self.src / "ledger" / "sandbox_ledger.h",
                                         "class SandboxMarket;\nextern SandboxMarket *market;\n"),
             "ledger/sandbox_ledger.h names SandboxMarket, defined in areas: up from store and "
             "books (ledger)"),
            ("the routes name a class of the books",
             lambda: add_after_namespace(self.src / "routes" / "sandbox_backend_api.h",
                                         "struct SandboxLedger;\n"),
             "routes/sandbox_backend_api.h names SandboxLedger, defined in store and books: up "
             "from routes (routes)"),
        ]
        pristine = self.root / "pristine"
        shutil.copytree(self.src, pristine)
        for name, plant, refusal in cases:
            with self.subTest(name):
                shutil.rmtree(self.src)
                shutil.copytree(pristine, self.src)
                plant()
                result = run(self.root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(refusal, result.stderr)


if __name__ == "__main__":
    unittest.main()
