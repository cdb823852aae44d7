"""Shared helpers of the sample issue's art generators."""
