"""Checks of make test-web (see test_web.py): lifecycle."""

# (name, function of a chromium.Context) pairs, run in this order after the play check.
CHECKS = ()
